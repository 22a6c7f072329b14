#pragma once

// The run's formats belong to the platform, so that its amount texts can read
// them; the forms keep including them by this name.
#include "platform/base/formati.h"
