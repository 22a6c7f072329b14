#pragma once
#include "forms/vat/pdv.h"
