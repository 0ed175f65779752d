#pragma once

#include "support/TempFolder.h"

using TempFolder = Testing::TempFolder;
