// Random numbers and the byte-level mutators shared by every target.
#include "fuzz.h"
#include <string.h>

// Supplies repeatable randomness and turns it into picks, number texts, byte strings and edits of
// existing inputs. FuzzCaseRng derives a generator's state from seed, target name and case index,
// and the other functions draw from that state through FuzzNext. As each draw advances the state,
// adding, dropping or reordering one changes everything generated after it for the same seed.
static uint64_t FuzzMix(uint64_t z)
{
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t FuzzNext(FuzzRng *r)
{
    r->s += 0x9E3779B97F4A7C15ull;
    return FuzzMix(r->s);
}

// A bound of 0 answers 0 without drawing, which avoids a division by zero and leaves the state as
// it was.
uint32_t FuzzBelow(FuzzRng *r, uint32_t n) { return n ? (uint32_t)(FuzzNext(r) % n) : 0; }

int FuzzChance(FuzzRng *r, uint32_t percent) { return FuzzBelow(r, 100) < percent; }

FuzzRng FuzzCaseRng(uint64_t seed, const char *target, uint64_t index)
{
    uint64_t h = 1469598103934665603ull;
    for (const char *p = target; *p; p++)
        h = (h ^ (uint8_t)*p) * 1099511628211ull;
    // Each part is mixed before the XOR, so neighbouring indexes start from unrelated states and a
    // case can be rebuilt alone, without running those before it.
    FuzzRng r = {FuzzMix(seed ^ FuzzMix(h) ^ FuzzMix(index * 0x2545F4914F6CDD1Dull))};
    return r;
}

const char *FuzzPick(FuzzRng *r, const char *const *words, size_t count)
{
    // The count must be at least 1: with 0 the index is still 0 and words[0] is read.
    return words[FuzzBelow(r, (uint32_t)count)];
}

std::string FuzzNumberText(FuzzRng *r)
{
    static const char *const kEdges[] = {"0", "1", "-1", "2", "3", "5", "7", "16", "255", "256",
                                         "32767", "32768", "65535", "65536", "2147483647",
                                         "2147483648", "-2147483648", "4294967295", "4294967296",
                                         "18446744073709551616", "99999999999999999999999", "+5",
                                         "--1", "1e9", "0x10", "007", ""};
    if (FuzzChance(r, 60))
        return FUZZ_PICK(r, kEdges);
    // The random shift spreads the values over all magnitudes: a shift of 60 leaves 0 to 15, a
    // shift of 0 keeps all 64 bits.
    return std::to_string((int64_t)(FuzzNext(r) >> FuzzBelow(r, 64)) * (FuzzChance(r, 20) ? -1 : 1));
}

// Specials end at their first NUL; words may be null when wordCount is 0, as case 8 then does
// nothing.
void FuzzMutateBytes(FuzzRng *r, std::string *s, const char *specials, const char *const *words,
                     size_t wordCount)
{
    size_t nspecial = strlen(specials);
    int edits = 1 + (int)FuzzBelow(r, FuzzChance(r, 20) ? 40 : 6);
    for (int e = 0; e < edits; e++) {
        // The position may equal the size, so insertions can append; the cases that overwrite a
        // byte check for it first.
        size_t pos = s->empty() ? 0 : FuzzBelow(r, (uint32_t)s->size() + 1);
        if (pos > s->size())
            pos = s->size();
        switch (FuzzBelow(r, 11)) {
        case 0:
            if (pos < s->size())
                (*s)[pos] = specials[FuzzBelow(r, (uint32_t)nspecial)];
            break;
        case 1: s->insert(pos, 1, specials[FuzzBelow(r, (uint32_t)nspecial)]); break;
        case 2: s->erase(pos, 1 + FuzzBelow(r, 16)); break;
        case 3: if (FuzzChance(r, 30)) s->resize(pos); break;
        case 4: s->insert(pos, std::string(FuzzBelow(r, FuzzChance(r, 10) ? 5000 : 300), (char)FuzzNext(r))); break;
        case 5:
            if (!s->empty()) {
                size_t from = FuzzBelow(r, (uint32_t)s->size());
                std::string piece = s->substr(from, 1 + FuzzBelow(r, 400));
                // At most 200 copies of 400 bytes, so one edit adds up to 80000 bytes.
                int times = 1 + (int)FuzzBelow(r, FuzzChance(r, 10) ? 200 : 3);
                std::string run;
                for (int i = 0; i < times && run.size() < 200000; i++)
                    run += piece;
                s->insert(pos, run);
            }
            break;
        case 6:
            if (pos < s->size())
                (*s)[pos] = (char)FuzzNext(r);
            break;
        case 7:
            if (pos < s->size())
                (*s)[pos] ^= (char)(1u << FuzzBelow(r, 8));
            break;
        case 8:
            if (wordCount)
                s->insert(pos, words[FuzzBelow(r, (uint32_t)wordCount)]);
            break;
        case 9: s->insert(pos, FuzzNumberText(r)); break;
        case 10:
            if (pos < s->size()) {
                size_t len = 1 + FuzzBelow(r, 64);
                if (pos + len > s->size())
                    len = s->size() - pos;
                std::string piece = s->substr(pos, len);
                s->erase(pos, len);
                s->insert(s->empty() ? 0 : FuzzBelow(r, (uint32_t)s->size() + 1), piece);
            }
            break;
        }
        // Capped after every edit, since repeated copies would otherwise compound over up to 40
        // edits.
        if (s->size() > 400000)
            s->resize(400000);
    }
}

std::string FuzzRandomBytes(FuzzRng *r, size_t maxLength, const char *specials)
{
    // The maximum is inclusive: 300 gives 0 to 300 bytes.
    size_t n = FuzzBelow(r, (uint32_t)maxLength + 1), nspecial = strlen(specials);
    std::string s;
    s.reserve(n);
    for (size_t i = 0; i < n; i++)
        s += FuzzChance(r, 60) ? specials[FuzzBelow(r, (uint32_t)nspecial)] : (char)FuzzNext(r);
    return s;
}
