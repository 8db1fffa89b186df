// Shared by the export layer: module state, the finishing helpers and the picture records.
#pragma once
#include "pat.h"

extern HINSTANCE g_patModule;
extern LANGID g_patLanguage; // selected by PatSetLocale; 0x0400 = the user's default

BOOL PatFinish(DWORD code);
void *PatFinishPtr(void *result, DWORD code);
DWORD PatModelHook(int exportOrdinal, void *record, void *codes, void *buffer);

enum : uint8_t { PAT_MAGIC_LAYER_LIST = 200, PAT_MAGIC_BITMAP_INFO = 201 };

struct StatusLayer {
    char name[32];
    int32_t x;
    int32_t y;
    uint32_t rop;
    uint8_t number;
    uint8_t unused[3];
};
static_assert(sizeof(StatusLayer) == 48, "status layer");

struct BitmapLayerList {
    uint8_t magic;
    uint32_t layerCount;
    uint32_t layerSize;
    StatusLayer *layers;
};
static_assert(sizeof(BitmapLayerList) == 24, "layer list");

struct BitmapInfo {
    uint8_t magic;
    uint32_t entryCount;
    uint32_t entrySize;
    BitmapLayerList *entries;
};
static_assert(sizeof(BitmapInfo) == 24, "bitmap info");
