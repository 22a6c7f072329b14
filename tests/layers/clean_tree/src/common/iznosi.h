#pragma once
#include <QDate>

#include "platform/text/text.h"
