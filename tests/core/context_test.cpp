// Opening, caching, releasing and destroying contexts on a real spooler queue.
#include "context_fixture.h"
#include "core_fixture.h"
#include "dm.h"
#include "mem.h"
#include "stg.h"
#include "itm_tables.h"
#include "itm_access.h"
#include "itm_ids.h"
#include <string>
#include "ucf_modules.h"
#include <vector>
#include <string.h>
#include <thread>
#include <wchar.h>

// Follows contexts through their whole life: an open builds one or takes it from the cache, and a
// release puts it back or destroys it. The cache is shared by every open in the process, so the
// tests count its entries and mostly finish with CTX_RELEASE_DESTROY to leave nothing for a later
// open. To tell a cached context from a new one they write a tag into its scratch text, which
// survives caching and is empty in a new context. Tests that expect a cache hit must reopen within
// CTX_CACHE_LIFETIME of the release.
static const size_t kDevmodeBytes = 1236; // public part and private part

// The tag identifies a context more reliably than its address, since the heap may give a new
// context the address of a destroyed one.
static void Tag(DriverContext *c, const wchar_t *tag) { wcscpy(c->work->scratch, tag); }
static const wchar_t *TagOf(DriverContext *c) { return c->work->scratch; }

TEST_F(ContextTest, LightOpenClonesTheTemplate)
{
    DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLight, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    const ContextTemplate *tpl = ItmGetTemplateContext();
    EXPECT_EQ(c->printer, handle());
    EXPECT_EQ(c->queryHandle, handle());
    ASSERT_NE(c->items, nullptr);
    EXPECT_EQ(c->items->count, tpl->items->count);
    ASSERT_NE(c->pages, nullptr);
    EXPECT_EQ(c->pages->count, tpl->pages->count);
    ASSERT_NE(c->model, nullptr);
    // A context may change its model, so it must not point into the template that later opens
    // clone. The key names below are compared by pointer because they are shared.
    EXPECT_NE((const void *)c->model, (const void *)tpl->model); // its own copy
    EXPECT_EQ(memcmp(c->model, tpl->model, sizeof(ModelInfo)), 0);
    EXPECT_EQ(c->keyNames, tpl->keyNames); // name tables are shared
    EXPECT_EQ(c->settings, nullptr);       // light: no settings, no model
    EXPECT_EQ(c->compiled, nullptr);

    WorkArea *w = c->work;
    ASSERT_NE(w, nullptr);
    EXPECT_STREQ(w->printerName, kNovxTestPrinter);
    EXPECT_STREQ(w->driverName, kNovxTestDriver);
    EXPECT_EQ(w->remote, 2);
    EXPECT_EQ(w->openMode, 4);
    EXPECT_EQ(w->kind, CTX_KIND_GENERAL);
    EXPECT_EQ(w->useInstallMutex, 1);
    EXPECT_EQ(w->adminTest, 1);
    EXPECT_STREQ(w->langSection, L"us");
    for (SettingsBlock *undo : w->undo)
        EXPECT_NE(undo, nullptr);
    EXPECT_NE(w->savedSettings, nullptr);
    EXPECT_NE(w->lockDefaults, nullptr);
    ASSERT_NE(w->modules, nullptr);
    EXPECT_EQ(w->modules->count, UCF_MODULE_COUNT);
    EXPECT_GT(w->caller.length, 0u);
    // Destroyed and not just released, so that no later open can pick this context up from the
    // cache.
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, OpenFlagsSetTheWorkAreaSwitches)
{
    struct Case { uint16_t flags; int mutex, admin; };
    // The low bits hold the open mode, here 4. 0x100 turns the install mutex off and 0x200 turns
    // the admin test off, so 0x304 = 0x100 + 0x200 + 4 clears both.
    const Case cases[] = {{4, 1, 1}, {0x104, 0, 1}, {0x204, 1, 0}, {0x304, 0, 0}};
    for (const Case &k : cases) {
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), k.flags, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->work->useInstallMutex, k.mutex) << std::hex << k.flags;
        EXPECT_EQ(c->work->adminTest, k.admin) << std::hex << k.flags;
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    }
}

TEST_F(ContextTest, ModesWithSettingsCarryTheCompiledModel)
{
    for (uint16_t mode = 0; mode < 4; mode++) {
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), mode, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr) << mode;
        EXPECT_NE(c->compiled, nullptr) << mode;
        EXPECT_NE(c->settings, nullptr) << mode;
        CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        // Each round has to start with an empty cache; otherwise the next mode could be served by
        // this context instead of building its own.
        EXPECT_EQ(CtxCacheCount(), 0u);
    }
}

TEST_F(ContextTest, ReleaseAndReopenGivesTheSameContextBack)
{
    DriverContext *a = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    ASSERT_NE(a, nullptr);
    Tag(a, L"left by the first caller");
    CtxRelease(a);
    EXPECT_EQ(CtxCacheCount(), 1u);
    DriverContext *b = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    EXPECT_EQ(b, a);
    EXPECT_STREQ(TagOf(b), L"left by the first caller");
    // Taking a context removes it from the cache, so two callers can't hold the same one at the
    // same time.
    EXPECT_EQ(CtxCacheCount(), 0u);
    CtxRelease(b);
}

// What one caller did to a context does not reach the next one that takes it from the cache:
// it starts from the printer's stored settings and with its own open flags, as a fresh one.
TEST_F(ContextTest, ACachedContextStartsAsAFreshOne)
{
    DriverContext *fresh = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
    ASSERT_TRUE(fresh && fresh->settings);
    // The bytes are copied out because the context they belong to is destroyed next. That
    // destruction also keeps the following open from finding it.
    std::vector<BYTE> stored((const BYTE *)fresh->settings, (const BYTE *)fresh->settings + kDevmodeBytes);
    CtxReleaseAs(fresh, CTX_RELEASE_DESTROY);

    // 0x1b00 is 0x1000 + 0x800 + 0x200 + 0x100 with mode 0: it has settings to spoil, and both
    // work area switches are off. The plain open below has to undo all of this.
    DriverContext *a = CtxOpenWithFlags(handle(), handle(), 0x1b00, CTX_KIND_GENERAL);
    ASSERT_TRUE(a && a->settings);
    EXPECT_EQ(a->work->useInstallMutex, 0);
    ItmSetRaw(a, ITEM_dmCopies, 3);
    ItmSetRaw(a, ITEM_dmOrientation, DMORIENT_LANDSCAPE);
    CtxRelease(a);
    DriverContext *b = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
    // Without a cache hit the comparisons below would only look at a new context and prove
    // nothing, so the test stops here.
    ASSERT_EQ(b, a) << "taken from the cache";
    EXPECT_EQ(memcmp(b->settings, stored.data(), kDevmodeBytes), 0);
    EXPECT_EQ(memcmp(b->work->savedSettings, stored.data(), kDevmodeBytes), 0)
        << "the copy that stores compare with";
    EXPECT_EQ(b->work->useInstallMutex, 1);
    EXPECT_EQ(b->work->adminTest, 1);
    EXPECT_EQ(b->work->openMode, 0);
    CtxRelease(b);

    // A cached light context has no settings: an open that needs them builds its own.
    CtxCacheExpire(1);
    DriverContext *light = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    ASSERT_NE(light, nullptr);
    CtxRelease(light);
    DriverContext *full = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
    ASSERT_NE(full, nullptr);
    EXPECT_TRUE(full->compiled && full->settings);
    // The light context was in the cache before this open. A count of 0 means it has left the
    // cache, although it could not serve the request.
    EXPECT_EQ(CtxCacheCount(), 0u);
    CtxReleaseAs(full, CTX_RELEASE_DESTROY);
}

// An open outside any call scope (the API DLL's, the sheets', the events') reads the printer's
// data through a scope of its own: a device item another program changed in between is read by
// the next open, cached context or new.
TEST_F(ContextTest, AnOpenOutsideACallReadsTheDeviceItemsAsStoredNow)
{
    DriverContext *c = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
    ASSERT_TRUE(c && c->settings);
    ItemRecord *rec = ItmFindRecord(c, ITEM_ndmSourceOptionTypeDuplex);
    ASSERT_TRUE(rec && rec->keyName);
    // Copied because the record belongs to a context that is released before the name is used
    // again.
    const std::wstring name = rec->keyName;
    const uint32_t before = (uint32_t)ItmGetRaw(c, ITEM_ndmSourceOptionTypeDuplex);
    BYTE stored[8] = {};
    DWORD type = 0, width = 0;
    // A queue whose installed options were never saved holds no such value yet: store it as the
    // driver does, so the other program below changes a value of the driver's own shape.
    if (GetPrinterDataW(handle(), (LPWSTR)name.c_str(), &type, stored, sizeof stored, &width) != ERROR_SUCCESS) {
        ASSERT_EQ(StgWriteItemPrinterData(handle(), c, rec), 1);
    }
    // Back into the cache, so that the first round of the loop can find it there.
    CtxRelease(c);
    ASSERT_EQ(GetPrinterDataW(handle(), (LPWSTR)name.c_str(), &type, stored, sizeof stored, &width),
              (DWORD)ERROR_SUCCESS);
    // The width decides how many bytes the child writes. With at most 4 bytes the shifts in
    // childStores stay below 32 bits.
    ASSERT_TRUE(width == 1 || width == 2 || width == 4);
    // Writes the value from another process, straight into the registry and past this library. The
    // bytes go out lowest first, two hex digits each: with a width of 4, the value 1 becomes
    // 01000000.
    auto childStores = [&](uint32_t value) {
        wchar_t hex[16] = {};
        for (DWORD i = 0; i < width; i++)
            swprintf(hex + 2 * i, 3, L"%02x", (value >> (8 * i)) & 0xFF);
        std::wstring line = std::wstring(L"reg.exe add \"HKLM\\System\\CurrentControlSet\\Control\\Print\\Printers\\") +
                            kNovxTestPrinter + L"\\PrinterDriverData\" /v \"" + name + L"\" /t REG_BINARY /f /d " + hex;
        return CoreRunChild(line);
    };
    // Differs from the stored value whatever that is, so reading the old value can't pass for
    // reading the new one.
    const uint32_t changed = before ? 0 : 1;
    // The first round stores the changed value and opens with the cache filled. The second stores
    // the old value and empties the cache first, so a new context is built and the queue ends with
    // the value it had.
    for (int cached = 1; cached >= 0; cached--) {
        ASSERT_EQ(childStores(cached ? changed : before), 0);
        if (!cached)
            CtxCacheExpire(1);
        c = CtxOpen(handle(), handle(), CTX_KIND_GENERAL);
        ASSERT_TRUE(c && c->settings);
        EXPECT_EQ((uint32_t)ItmGetRaw(c, ITEM_ndmSourceOptionTypeDuplex), cached ? changed : before)
            << (cached ? "the cached context" : "a new context");
        CtxRelease(c);
    }
}

TEST_F(ContextTest, FlagsDecideWhetherACachedContextMayBeTaken)
{
    DriverContext *a = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    ASSERT_NE(a, nullptr);
    Tag(a, L"cached");
    CtxRelease(a);
    // Flag bits without 0x800 never take a cached context.
    DriverContext *b = CtxOpenWithFlags(handle(), handle(), 0x304, CTX_KIND_GENERAL);
    ASSERT_NE(b, nullptr);
    EXPECT_STREQ(TagOf(b), L"");
    CtxReleaseAs(b, CTX_RELEASE_DESTROY);
    // Another handle on the same printer: found only with 0x1000.
    NovxPrinter other;
    ASSERT_NE(other.handle, nullptr);
    DriverContext *c = CtxOpenWithFlags(other.handle, other.handle, kLightCached, CTX_KIND_GENERAL);
    EXPECT_STREQ(TagOf(c), L"");
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
    // 0x1b04 adds 0x1000 to the flags that just failed to match through this handle. Getting a
    // back also shows that the two opens in between left it in the cache.
    DriverContext *d = CtxOpenWithFlags(other.handle, other.handle, 0x1b04, CTX_KIND_GENERAL);
    EXPECT_EQ(d, a);
    CtxReleaseAs(d, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, AContextIsDestroyedByTheFirstOpenAfterItsLifetime)
{
    DriverContext *a = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    Tag(a, L"old");
    CtxRelease(a);
    Sleep(CTX_CACHE_LIFETIME + 150);
    EXPECT_EQ(CtxCacheCount(), 1u); // no timer: it waits for the next open
    DriverContext *b = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    ASSERT_NE(b, nullptr);
    // The check uses the tag because the new context may lie at the old address.
    EXPECT_STREQ(TagOf(b), L"");
    EXPECT_EQ(CtxCacheCount(), 0u);
    CtxReleaseAs(b, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, AFullCacheEvictsTheOldest)
{
    DriverContext *c[3];
    const wchar_t *tags[3] = {L"A", L"B", L"C"};
    // All three are opened before the first release, so none can come from the cache and they are
    // three separate contexts.
    for (int i = 0; i < 3; i++) {
        c[i] = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
        ASSERT_NE(c[i], nullptr);
        Tag(c[i], tags[i]);
    }
    for (int i = 0; i < 3; i++) {
        CtxRelease(c[i]);
        Sleep(20); // distinct release stamps
    }
    EXPECT_EQ(CtxCacheCount(), 2u);
    DriverContext *x = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    DriverContext *y = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    DriverContext *z = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    // A and B fill the two slots, then C pushes out A, which has the oldest stamp. x and y
    // therefore get B and C in either order, and z finds the cache empty and is new.
    std::wstring seen = std::wstring(TagOf(x)) + TagOf(y) + L"|" + TagOf(z);
    EXPECT_TRUE(seen == L"CB|" || seen == L"BC|") << "got " << std::string(seen.begin(), seen.end());
    for (DriverContext *d : {x, y, z})
        CtxReleaseAs(d, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, ReleaseModesThatNeverCache)
{
    // Modes 1 and 5 destroy at once; pass-through settings are never cached.
    for (uint16_t mode : {(uint16_t)CTX_RELEASE_KEEP_FONTS, (uint16_t)CTX_RELEASE_DESTROY, (uint16_t)2}) {
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
        ASSERT_NE(c, nullptr);
        CtxReleaseAs(c, mode);
        EXPECT_EQ(CtxCacheCount(), 0u) << "mode " << mode;
    }
    DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    ASSERT_NE(c, nullptr);
    // A light context has no settings, so the test attaches a zeroed block and sets the
    // pass-through byte by its offset. Without that byte the plain release below would cache the
    // context.
    c->settings = (SettingsBlock *)MemAllocZero(DmGetSettingsBlockSize());
    ((BYTE *)c->settings)[DM_OFFSET_PASSTHROUGH] = 1;
    CtxRelease(c);
    EXPECT_EQ(CtxCacheCount(), 0u);
}

TEST_F(ContextTest, DeviceCapabilitiesContextsStayApart)
{
    DriverContext *caps = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_DEVCAPS);
    ASSERT_NE(caps, nullptr);
    Tag(caps, L"caps");
    CtxReleaseAs(caps, CTX_RELEASE_DEVCAPS);
    EXPECT_EQ(CtxCacheCount(), 1u);
    DriverContext *general = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_GENERAL);
    // The empty tag shows that the kind keeps the two apart. The cached one stays in place for the
    // matching open further down.
    EXPECT_STREQ(TagOf(general), L"");
    CtxReleaseAs(general, CTX_RELEASE_DESTROY);
    DriverContext *again = CtxOpenWithFlags(handle(), handle(), kLightCached, CTX_KIND_DEVCAPS);
    EXPECT_EQ(again, caps);
    CtxReleaseAs(again, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, SetupFlagMarksOnlyTheRaisingThread)
{
    CtxSetSetupInProgress(1);
    DriverContext *mine = CtxOpenWithFlags(handle(), handle(), kLight, CTX_KIND_GENERAL);
    DriverContext *theirs = nullptr;
    // The second thread opens while the flag is still raised. The join comes before the flag is
    // cleared and before theirs is read, so the result depends on the thread and not on timing.
    std::thread other([&] { theirs = CtxOpenWithFlags(handle(), handle(), kLight, CTX_KIND_GENERAL); });
    other.join();
    CtxSetSetupInProgress(0);
    ASSERT_TRUE(mine && theirs);
    EXPECT_EQ(mine->work->kind, CTX_KIND_GENERAL + CTX_KIND_SETUP_BIT);
    EXPECT_EQ(theirs->work->kind, CTX_KIND_GENERAL);
    CtxReleaseAs(mine, CTX_RELEASE_DESTROY);
    CtxReleaseAs(theirs, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, PdevKindIsStoredApart)
{
    DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLight, CTX_KIND_PDEV);
    ASSERT_NE(c, nullptr);
    // The work area holds its own constant for this kind and not the CTX_KIND_PDEV that was passed
    // in.
    EXPECT_EQ(c->work->kind, CTX_KIND_PDEV_STORED);
    CtxReleaseAs(c, CTX_RELEASE_DESTROY);
}

TEST_F(ContextTest, AnyFailedAllocationFailsTheOpen)
{
    // Fail each allocation of an open in turn. Only the optional ones (the printer
    // information fetched for the cache lookup) may fail without failing the open; every
    // context that comes back must be complete.
    unsigned n = 1;
    for (;; n++) {
        // Arms the failure of allocation n. The open may then return null, or a context that
        // passes the checks below, but nothing in between.
        MemFailNthAlloc(n);
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLight, CTX_KIND_GENERAL);
        // Zero means allocation n was really reached. It must be read before the next line disarms
        // the failure, which in turn comes before the release so that cleanup runs normally.
        bool reached = MemFailPending() == 0;
        MemFailNthAlloc(0);
        if (c) {
            ASSERT_TRUE(c->items && c->pages && c->model && c->work) << "allocation " << n;
            for (SettingsBlock *undo : c->work->undo)
                ASSERT_NE(undo, nullptr) << "allocation " << n;
            ASSERT_TRUE(c->work->savedSettings && c->work->lockDefaults) << "allocation " << n;
            CtxReleaseAs(c, CTX_RELEASE_DESTROY);
        }
        EXPECT_EQ(CtxCacheCount(), 0u);
        // An open that finished before allocation n has no further allocation to fail, so all of
        // them have been tried.
        if (!reached)
            break;
    }
    // Guards against a loop that ends early without having tested anything: the open must make at
    // least ten allocations.
    EXPECT_GT(n, 10u);
}

TEST_F(ContextTest, UnloadEmptiesTheCache)
{
    for (uint32_t kind : {CTX_KIND_GENERAL, CTX_KIND_DEVCAPS}) {
        DriverContext *c = CtxOpenWithFlags(handle(), handle(), kLightCached, kind);
        // Each kind is released with its own caching mode, so both end up in the cache.
        CtxReleaseAs(c, kind == CTX_KIND_DEVCAPS ? CTX_RELEASE_DEVCAPS : CTX_RELEASE_CACHE);
    }
    EXPECT_EQ(CtxCacheCount(), 2u);
    SysLibraryDetach();
    // Attached again before counting, so that the count and whatever runs afterwards see a library
    // that is set up.
    SysLibraryAttach();
    EXPECT_EQ(CtxCacheCount(), 0u);
}

TEST(SystemDll, LoadsOnlyFromTheSystemDirectory)
{
    HMODULE m = SysLoadSystemDll(L"compstui.dll");
    ASSERT_NE(m, nullptr);
    wchar_t path[MAX_PATH], sys[MAX_PATH];
    GetModuleFileNameW(m, path, MAX_PATH);
    UINT n = GetSystemDirectoryW(sys, MAX_PATH);
    // n is the length of the system directory without its terminator, so only that prefix is
    // compared. Case is ignored because Windows paths may differ in it.
    EXPECT_EQ(_wcsnicmp(path, sys, n), 0);
    FreeLibrary(m);
    // A name with a path part, an empty name and an unknown name all come back as null.
    EXPECT_EQ(SysLoadSystemDll(L"..\\compstui.dll"), nullptr);
    EXPECT_EQ(SysLoadSystemDll(L""), nullptr);
    EXPECT_EQ(SysLoadSystemDll(L"no-such-dll-42.dll"), nullptr);
}
