#pragma once

#include "vcl/qt/BitmapImage.h"
