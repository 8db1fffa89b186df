// Binds the library's record of upper entry points (sys_upper.h): called once per load of the
// library, before its first use, by each driver DLL's process attach and by every program that
// links the library without a DLL entry. Calling it again is harmless.
#pragma once

void UcfBindLibrary(void);
