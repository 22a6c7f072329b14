#pragma once
#include <QWidget>

#include "common/iznosi.h"
#include "platform/grid/ui/grid_view.h"
