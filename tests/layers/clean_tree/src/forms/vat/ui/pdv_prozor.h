#pragma once
#include "../pdv.h"
