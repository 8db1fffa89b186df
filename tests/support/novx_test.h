// Test programs see the set-up helpers of the main job (paths, the spooler fixture).
#pragma once
#include "novx_setup.h"
