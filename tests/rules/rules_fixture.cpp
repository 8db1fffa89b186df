/*
 * Builds the rule tests' context, optionally with a model compiled from source at run time, and
 * looks up options, keywords and nodes by name or ID.
 */
#include "rules_fixture.h"
#include "novx_test.h"
#include "mem.h"
#include "itm_names.h"
#include "mdl_compile.h"
#include "rule.h"
#include <string>

RulesContext::RulesContext(const wchar_t *modelFile)
{
    RuleAllocStack(ctx);
    if (modelFile) {
        std::wstring path = NovxSourcePath((std::wstring(L"tests/rules/data/") + modelFile).c_str());
        uint8_t *image = MdlBuildImage(MdlCompile(path.c_str()));
        ctx->compiled = MdlRelocate(image);
        // A failed relocation leaves the image owned here; otherwise the destructor frees it
        // through ctx->compiled.
        if (!ctx->compiled)
            MemFree(image);
    }
}

RulesContext::~RulesContext()
{
    MemFree(ctx->compiled);
    // The hand member is destroyed after this body, so it must not see the freed pointer.
    ctx->compiled = nullptr;
    RuleFreeStack(ctx);
}

uint16_t RulesContext::Option(const char *name)
{
    const OptionNameEntry *e = ItmFindOptionEntryByName(name);
    return e ? e->optionId : 0;
}

uint16_t RulesContext::Keyword(const char *name)
{
    const ItemNameEntry *e = ItmFindNameEntry(name);
    return e ? e->keywordId : 0;
}

ItemNode *RulesContext::Node(uint16_t id) const
{
    return RuleFindNodeForItem(id, ctx);
}
