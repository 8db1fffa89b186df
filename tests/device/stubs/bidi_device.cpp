/*
 * Simulates a printer's two-way connection: SimFillTable hands out a table of functions that
 * answer from one shared SimDevice, which a test fills through SimGetDevice. Query picks a field
 * by its code and passes it through List, Text or Answer, and Answer applies the buffer rules for
 * them. ConfigQuery has size rules of its own. Opening, closing, connecting and queries with a
 * buffer are recorded in the device, so their order can be checked.
 */
#include "bidi_device.h"
#include "stub_log.h"
#include <string.h>

static SimDevice g_device;
SimDevice &SimGetDevice() { return g_device; }

static HANDLE const kHandle = (HANDLE)0xB1D1;
static HANDLE const kConnection = (HANDLE)0xC0DE;

static int Open(const wchar_t *, HANDLE *handle, int32_t *ready)
{
    g_device.calls.push_back("open");
    StubLog(L"NOVX_BIDI_LOG", L"open");
    *handle = kHandle;
    *ready = g_device.ready;
    return 1;
}
static void Close(HANDLE) { g_device.calls.push_back("close"); }
static int Connect(HANDLE, HANDLE *connection, uint32_t flags, uint32_t *status)
{
    g_device.calls.push_back("connect " + std::to_string(flags));
    StubLog(L"NOVX_BIDI_LOG", L"connect %u", flags);
    *connection = kConnection;
    *status = 0;
    // The error is set last, so that the logging before it cannot overwrite it.
    SetLastError(g_device.connectError);
    return g_device.connectResult;
}
static int ConfigConnect(HANDLE, HANDLE *connection, uint16_t, uint32_t)
{
    *connection = kConnection;
    return 1;
}
static int ModelName(HANDLE, uint32_t, wchar_t *buffer, uint32_t chars)
{
    // wcsncpy adds no terminator when the name fills the space, so the next line does. The size
    // must be at least 1.
    wcsncpy(buffer, g_device.model.c_str(), chars - 1);
    buffer[chars - 1] = 0;
    return 1;
}

// The size needed is reported in all cases. Without a buffer the result only says whether there is
// data; a buffer that is too small gives -1 and stays untouched.
static int32_t Answer(const void *data, uint32_t bytes, int32_t result, void *buffer, uint32_t size, uint32_t *needed)
{
    *needed = bytes;
    if (!buffer)
        return bytes ? 1 : 0;
    if (size < bytes)
        return -1;
    memcpy(buffer, data, bytes);
    return result;
}

// A result of -2 stands for the number of entries: three papers give 12 bytes and the result 3.
// Other values are returned as they are, even if they disagree with the list.
static int32_t List(const std::vector<uint32_t> &v, int32_t result, void *buffer, uint32_t size, uint32_t *needed)
{
    return Answer(v.data(), (uint32_t)(v.size() * 4), result == -2 ? (int32_t)v.size() : result, buffer, size, needed);
}

static int32_t Text(const std::string &s, void *buffer, uint32_t size, uint32_t *needed)
{
    return Answer(s.c_str(), s.empty() ? 0 : (uint32_t)s.size() + 1, 1, buffer, size, needed);
}

static int32_t Query(HANDLE, uint32_t code, void *buffer, uint32_t size, uint32_t *needed)
{
    // Size requests are not recorded, so asking for the size and then the data counts once.
    if (buffer)
        g_device.calls.push_back("query " + std::to_string(code));
    switch (code) {
    case 1: return List(g_device.trays, g_device.trayResult, buffer, size, needed);
    case 20: return List(g_device.papers, -2, buffer, size, needed);
    case 21: return List(g_device.media, -2, buffer, size, needed);
    case 23: return List(g_device.attributes, -2, buffer, size, needed);
    case 2: return List(g_device.options, -2, buffer, size, needed);
    case 11: return List(g_device.memory, g_device.memoryResult, buffer, size, needed);
    case 8: return Text(g_device.systemVersion, buffer, size, needed);
    case 80: return g_device.customCount ? List({(uint32_t)g_device.customCount}, g_device.customCount, buffer, size, needed)
                                         : List({}, 0, buffer, size, needed);
    case 81: return List(g_device.customCodes, -2, buffer, size, needed);
    case 82: return Answer(g_device.customNames.data(), (uint32_t)g_device.customNames.size(), 1, buffer, size, needed);
    case 83: return List(g_device.customCharsets, -2, buffer, size, needed);
    default: *needed = 0; return 0;
    }
}

static int ConfigQuery(HANDLE, uint16_t, uint32_t sub, void *buffer, uint32_t size, uint32_t *needed)
{
    if (sub == 258) {
        if (g_device.memoryTypeBytes < 0)
            return 0;
        *needed = (uint32_t)g_device.memoryTypeBytes;
        if (buffer && size >= 4 && g_device.memoryTypeBytes)
            memcpy(buffer, &g_device.memoryType, 4);
        return 1;
    }
    const std::string &s = sub == 2 ? g_device.emulationVersion : sub == 259 ? g_device.other : std::string();
    *needed = s.empty() ? 0 : (uint32_t)s.size() + 1;
    // The size request fails although the size has been set, so a caller has to look at the size
    // and not at the result.
    if (!buffer) {
        SetLastError(ERROR_ACCESS_DENIED);
        return 0;
    }
    if (size < *needed)
        return 0;
    memcpy(buffer, s.c_str(), *needed);
    return 1;
}

void SimFillTable(void *table)
{
    // Callers find the functions by position, so the order is fixed and the empty sixth slot has
    // to stay. The table must have room for eight pointers.
    void *slots[8] = {(void *)Open, (void *)Close, (void *)Connect, (void *)ConfigConnect,
                      (void *)ModelName, nullptr, (void *)Query, (void *)ConfigQuery};
    memcpy(table, slots, sizeof slots);
}
