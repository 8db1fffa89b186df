// Forms of the spooler matched against a job's device mode at print time.
#pragma once
#include <windows.h>
#include <winspool.h>
struct DriverContext;
struct DEVQUERYPRINT_INFO;

#define FORM_NAME_CHARS 64

// The matched form: the spooler's record followed by room for its name.
struct MatchedForm {
    FORM_INFO_1W info;
    wchar_t name[FORM_NAME_CHARS];
};

enum FormMatch { FORM_MATCH_FOUND = 0, FORM_MATCH_CUSTOM = 1, FORM_MATCH_NONE = 2 };

// Finds the form of a device mode and brings the device mode in line with it.
int FormFindForDevmode(HANDLE printer, DEVMODEW *dm, MatchedForm *matched);
// The same against a list of forms in the spooler's order.
int FormMatchInList(const FORM_INFO_1W *forms, DWORD count, DEVMODEW *dm, MatchedForm *matched);
int FormFitsModelPaper(const MatchedForm *matched, int strict, DriverContext *ctx);
// The model's own form for a device mode; this model has none.
const FORM_INFO_1W *FormFindModelForm(DriverContext *ctx);
// The form check of a job on the printer: always 1 (no refusal is named to the user).
int FormCheckDevmode(HANDLE printer, DEVMODEW *settings, DriverContext *ctx);
int FormCheckExtra(DEVQUERYPRINT_INFO *info, DEVMODEW *settings, DriverContext *ctx);
