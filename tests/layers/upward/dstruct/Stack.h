#pragma once

#include "form/FormCore.h"
#include "vcl/Graphics.h"
