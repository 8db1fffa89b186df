// The spool plug-in stand-in without its write procedure.
#define SPL_NO_WRITE
#include "splstub.cpp"
