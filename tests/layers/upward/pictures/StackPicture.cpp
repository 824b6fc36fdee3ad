#include "dstruct/Stack.h"
#include "i18n/Catalogue.h"
