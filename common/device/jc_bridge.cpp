// No job-control module is bound yet: every exchange fails and the items keep their values.
#include "jc.h"

int JcOpenPushClose(DriverContext *, uint32_t) { return 0; }
int JcSaveItemsToQueue(DriverContext *, uint32_t) { return 0; }
