#include "forms/vat/pdv.h"

#include <gtest/gtest.h>

#include "xml_support.h"
