#include <QMainWindow>

#include "app/postavke.h"
#include "forms/vat/ui/pdv_prozor.h"
