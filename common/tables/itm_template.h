// The template context: the dictionary's items, the name tables and the model facts every
// context starts from.
#pragma once

struct ContextTemplate;

const ContextTemplate *ItmGetTemplateContext(void);
