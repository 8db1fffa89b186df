// Loads a model through the shared cache file from a second process.
// Usage: model_helper <data file>. Exit code 0 when a model was loaded, 1 otherwise.
#include "model_support.h"
#include "mdl.h"
#include "ucf_bind.h"

int wmain(int argc, wchar_t **argv)
{
    UcfBindLibrary();
    if (argc < 2)
        return 2;
    TestNames names;
    CompiledModel *m = MdlLoadForPath(NULL, argv[1]);
    MdlCacheFreeAll();
    return m ? 0 : 1;
}
