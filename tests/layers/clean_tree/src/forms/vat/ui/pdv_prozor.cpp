#include "pdv_prozor.h"

#include <QLabel>

#include "common/ui/okvir.h"
#include "forms/vat/pdv.h"
