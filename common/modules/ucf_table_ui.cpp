// The ten feature modules of the interface build, in dispatch order. The modules' page logic
// arrives module by module; a slot whose module has no logic yet holds the null handler that
// answers nothing, so every dispatch walks all ten records.
#include "ucf_modules.h"
#include "ucf_handlers.h"
#include "ucf_modules_ui.h"
#include "ucf_presets.h"
#include "ucf_custom_size.h"
#include "ucf_font_sub.h"
#include "ucf_option_list.h"
#include "ucf_cmm.h"

// The chapters module keeps one pointer per context: its snapshot of the chapter rows.
#define UCF_CHAPTER_PRIVATE_SIZE 8

static const UcfModuleRecord kModules[UCF_MODULE_COUNT] = {
    {0, nullptr, UcfNullBuiltInFunc, UcfPresetOnControlMessage, UcfPresetOnEvent}, // presets
    {0, nullptr, UcfWmkOnBuiltInFunc, UcfWmkOnControlMessage, UcfWmkOnEvent},      // watermark
    {UCF_CMM_PRIVATE_SIZE, nullptr, UcfCmmOnBuiltInFunc, UcfCmmOnControlMessage, UcfCmmOnEventUi}, // colour matching
    {0, nullptr, UcfFreeSizeOnBuiltInFunc, UcfFreeSizeOnControlMessage, UcfFreeSizeOnEvent}, // custom paper size
    {UCF_CHAPTER_PRIVATE_SIZE, nullptr, UcfChapterOnBuiltInFunc, UcfChapterOnControlMessage,
     UcfChapterOnEvent},                                                            // chapters and covers
    {0, nullptr, UcfNullBuiltInFunc, UcfOptListOnControlMessage, UcfNullEvent},     // option list
    {0, nullptr, UcfNullBuiltInFunc, UcfFontSubOnControlMessage, UcfFontSubOnEvent}, // font substitution
    {0, nullptr, UcfNullBuiltInFunc, UcfSummaryOnControlMessage, UcfNullEvent},    // settings summary
    {0, nullptr, UcfLockOnBuiltInFunc, UcfLockOnControlMessage, UcfLockOnEvent},   // setting locks
    {0, nullptr, UcfJobOnBuiltInFunc, UcfJobOnControlMessage, UcfJobOnEvent},         // job type
};

const UcfModuleRecord *UcfGetModuleTable(uint32_t *count)
{
    if (count)
        *count = UCF_MODULE_COUNT;
    return kModules;
}
