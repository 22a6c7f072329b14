#pragma once
#include <QTableView>

#include "platform/grid/grid.h"
