#pragma once

#include "../form/FormCore.h"
#include "dstruct/../form/FormCore.h"
#include "dstruct/Stack.h"
