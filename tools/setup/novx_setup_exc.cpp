// Binding the command constraint API's exports (novx_exc_api.h).
#include "novx_exc_api.h"

template <class T> static bool NovxBind(HMODULE dll, T *fn, const char *name)
{
    *fn = (T)(void *)GetProcAddress(dll, name);
    return *fn != nullptr;
}

bool NovxLoadExcApi(NovxExcApi *api, const std::wstring &path)
{
    *api = NovxExcApi();
    api->dll = LoadLibraryW(path.c_str());
    HMODULE d = api->dll;
    return d && NovxBind(d, &api->getExclusive, "ExcGetExclusive") &&
           NovxBind(d, &api->freeExclusive, "ExcFreeExclusive") && NovxBind(d, &api->setBase, "ExcSetCommandBase") &&
           NovxBind(d, &api->getBase, "ExcGetCommandBase") && NovxBind(d, &api->update, "ExcUpdateCommand") &&
           NovxBind(d, &api->getChange, "ExcGetCommandChange") && NovxBind(d, &api->getValue, "ExcGetCommandValue") &&
           NovxBind(d, &api->getOption, "ExcGetPrinterOption") &&
           NovxBind(d, &api->getPrinterValue, "ExcGetPrinterValue") &&
           NovxBind(d, &api->getWatermarks, "ExcGetWaterMarkList") &&
           NovxBind(d, &api->getDevmode, "ExcGetDriverDevmode") && NovxBind(d, &api->getIni, "ExcGetIniFileName");
}
