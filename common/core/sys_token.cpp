// Who the caller is: the user of the calling thread's token, and whether the process runs as an
// administrator. Both are asked at every open of a context; the process's own token is kept
// open for queries, so that what it says is read once and checked again with one query.
#include "sys.h"
#include "ctx_types.h"
#include "mem.h"
#include <string.h>

static SRWLOCK g_tokenLock = SRWLOCK_INIT;
static HANDLE g_processToken;  // TOKEN_QUERY, opened on first use
static BYTE g_processSid[SECURITY_MAX_SID_SIZE];
static DWORD g_processSidLength;
// The administrator answer of the process token with the identity it was given for: the
// token's ID and its modification ID (a change of its groups makes a new one).
static LUID g_adminTokenId, g_adminModifiedId;
static int g_adminAnswer; // 0 not known, 1 yes, 2 no

static HANDLE SysKeptProcessToken(void)
{
    AcquireSRWLockShared(&g_tokenLock);
    HANDLE token = g_processToken;
    ReleaseSRWLockShared(&g_tokenLock);
    if (token)
        return token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
        return NULL;
    AcquireSRWLockExclusive(&g_tokenLock);
    if (g_processToken) { // another thread was first
        CloseHandle(token);
        token = g_processToken;
    } else {
        g_processToken = token;
    }
    ReleaseSRWLockExclusive(&g_tokenLock);
    return token;
}

static int SysCopyTokenUser(HANDLE token, BYTE *out, uint32_t max, uint32_t *length)
{
    BYTE buffer[sizeof(TOKEN_USER) + SECURITY_MAX_SID_SIZE];
    DWORD size = 0;
    if (!GetTokenInformation(token, TokenUser, buffer, sizeof buffer, &size))
        return 0;
    PSID sid = ((TOKEN_USER *)buffer)->User.Sid;
    if (!IsValidSid(sid))
        return 0;
    DWORD len = GetLengthSid(sid);
    if (len > max)
        return 0;
    memcpy(out, sid, len);
    *length = len;
    return 1;
}

int SysGetCallerSid(BYTE *out, uint32_t max, uint32_t *length)
{
    *length = 0;
    HANDLE token = NULL;
    if (OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        int ok = SysCopyTokenUser(token, out, max, length);
        CloseHandle(token);
        return ok;
    }
    // Not impersonating: the process's user, which a process keeps for its life.
    AcquireSRWLockShared(&g_tokenLock);
    DWORD kept = g_processSidLength;
    if (kept && kept <= max) {
        memcpy(out, g_processSid, kept);
        *length = kept;
    }
    ReleaseSRWLockShared(&g_tokenLock);
    if (kept)
        return kept <= max;
    HANDLE process = SysKeptProcessToken();
    BYTE sid[SECURITY_MAX_SID_SIZE];
    uint32_t len = 0;
    if (!process || !SysCopyTokenUser(process, sid, sizeof sid, &len))
        return 0;
    AcquireSRWLockExclusive(&g_tokenLock);
    memcpy(g_processSid, sid, len);
    g_processSidLength = len;
    ReleaseSRWLockExclusive(&g_tokenLock);
    if (len > max)
        return 0;
    memcpy(out, sid, len);
    *length = len;
    return 1;
}

// The access check itself, in a duplicate of the process's own token (ImpersonateSelf). The
// thread's earlier impersonation, if any, is put back afterwards: reverting to self would leave
// the rest of the caller's work running as the process. *selfImpersonated tells whether the
// answer is the process token's.
static int SysCheckAdministrator(int *selfImpersonated)
{
    HANDLE previous = NULL;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_IMPERSONATE, TRUE, &previous))
        previous = NULL;
    BOOL impersonating = ImpersonateSelf(SecurityImpersonation);
    *selfImpersonated = impersonating ? 1 : 0;
    HANDLE token = NULL;
    if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) {
        if (GetLastError() != ERROR_NO_TOKEN
            || !OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token))
            token = NULL;
    }
    int answer = 0;
    PSID admins = NULL;
    PACL acl = NULL;
    PSECURITY_DESCRIPTOR sd = NULL;
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    if (token
        && AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS,
                                    0, 0, 0, 0, 0, 0, &admins)) {
        DWORD aclSize = sizeof(ACL) + sizeof(ACCESS_ALLOWED_ACE) + GetLengthSid(admins) - sizeof(DWORD);
        acl = (PACL)MemAllocZero(aclSize);
        sd = (PSECURITY_DESCRIPTOR)MemAllocZero(SECURITY_DESCRIPTOR_MIN_LENGTH);
        if (acl && sd && InitializeAcl(acl, aclSize, ACL_REVISION)
            && AddAccessAllowedAce(acl, ACL_REVISION, 3, admins)
            && InitializeSecurityDescriptor(sd, SECURITY_DESCRIPTOR_REVISION)
            && SetSecurityDescriptorDacl(sd, TRUE, acl, FALSE)
            && SetSecurityDescriptorOwner(sd, admins, FALSE)
            && SetSecurityDescriptorGroup(sd, admins, FALSE) && IsValidSecurityDescriptor(sd)) {
            GENERIC_MAPPING map = {1, 2, 0, 3};
            PRIVILEGE_SET privileges;
            DWORD privSize = sizeof privileges;
            DWORD granted = 0;
            BOOL status = FALSE;
            if (AccessCheck(sd, token, 1, &map, &privileges, &privSize, &granted, &status))
                answer = status ? 1 : 0;
        }
    }
    MemFree(acl);
    MemFree(sd);
    if (admins)
        FreeSid(admins);
    if (token)
        CloseHandle(token);
    if (impersonating && !(previous && SetThreadToken(NULL, previous)))
        RevertToSelf();
    if (previous)
        CloseHandle(previous);
    return answer;
}

static int SysSameLuid(LUID a, LUID b) { return a.LowPart == b.LowPart && a.HighPart == b.HighPart; }

// ImpersonateSelf tests a duplicate of the process token, whatever the thread impersonated: the
// answer stays while that token is the same and unmodified.
int SysIsAdministrator(void)
{
    TOKEN_STATISTICS stats;
    DWORD size = 0;
    HANDLE process = SysKeptProcessToken();
    int keyed = process && GetTokenInformation(process, TokenStatistics, &stats, sizeof stats, &size);
    if (keyed) {
        AcquireSRWLockShared(&g_tokenLock);
        int kept = g_adminAnswer && SysSameLuid(g_adminTokenId, stats.TokenId) &&
                   SysSameLuid(g_adminModifiedId, stats.ModifiedId) ? g_adminAnswer : 0;
        ReleaseSRWLockShared(&g_tokenLock);
        if (kept)
            return kept == 1;
    }
    int selfImpersonated = 0;
    int answer = SysCheckAdministrator(&selfImpersonated);
    if (keyed && selfImpersonated) {
        AcquireSRWLockExclusive(&g_tokenLock);
        g_adminTokenId = stats.TokenId;
        g_adminModifiedId = stats.ModifiedId;
        g_adminAnswer = answer ? 1 : 2;
        ReleaseSRWLockExclusive(&g_tokenLock);
    }
    return answer;
}

int SysIsAdminIfRequired(DriverContext *ctx)
{
    if (!ctx || !ctx->work || ctx->work->adminTest)
        return SysIsAdministrator();
    return 1;
}

void SysForgetTokenAnswers(void)
{
    AcquireSRWLockExclusive(&g_tokenLock);
    if (g_processToken)
        CloseHandle(g_processToken);
    g_processToken = NULL;
    g_processSidLength = 0;
    g_adminAnswer = 0;
    ReleaseSRWLockExclusive(&g_tokenLock);
}
