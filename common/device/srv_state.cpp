#include "srv_state.h"

int SrvGetConnectionState(DriverContext *) { return 0; }
