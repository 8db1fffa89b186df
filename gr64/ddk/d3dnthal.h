// Included by winddi.h; the printer driver uses nothing from it.
#pragma once
