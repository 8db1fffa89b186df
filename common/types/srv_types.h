// The build's feature switches of the two server synchronisation modules and the server kinds
// the modules answer: the set-up asks them as well as the synchronisation.
#pragma once

#define SRV_FEATURE_EXTENDED 7u
#define SRV_FEATURE_BASIC 0u

// Server kinds answered by the module; 19 is worked as 17 but may not be saved.
#define SRV_TYPE_CLIENT 17
#define SRV_TYPE_SERVER 18
#define SRV_TYPE_NOSAVE 19
