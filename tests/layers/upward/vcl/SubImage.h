#pragma once

#include "qt/Look.h"
