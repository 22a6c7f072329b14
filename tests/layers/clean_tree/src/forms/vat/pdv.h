#pragma once
#include "common/iznosi.h"
