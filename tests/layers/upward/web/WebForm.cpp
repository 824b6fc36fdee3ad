#include "DSinterface/DSinterface.h"
#include "ui_DSinterface.h"
#include "vcl/web/Timer.h"
