#include "form/FormCore.h"

#include "avi/AviClip.h"
#include "dstruct/Stack.h"
#include "i18n/Catalogue.h"
#include "vcl/Graphics.h"
