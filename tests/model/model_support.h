// Shared pieces of the model tests: a small name table, files and compiles.
#pragma once
#include <windows.h>
#include <string>
#include <stdint.h>
#include "mdl_compile.h"

// Names known to the test name table (item ID, keyword ID).
enum {
    T_ZETTORA = 200, T_ZETTORA_KW = 2200,
    T_ORIENT = 7, T_ORIENT_KW = 1007,
    T_PAPER = 8, T_PAPER_KW = 1008,
    T_SOURCE = 13, T_SOURCE_KW = 1013,
    T_RES = 38, T_RES_KW = 1038,
    T_SCALE = 89, T_SCALE_KW = 1089,
    T_TONER = 68, T_TONER_KW = 1068,
    T_USER = 1000, T_USER_KW = 2000,
    T_FONTTBL = 10005, T_FONTTBL_KW = 3005,
    T_CHAIN = 1544, T_CHAIN_KW = 3544,
    T_X = 100, T_X_KW = 1100,
    T_Y = 101, T_Y_KW = 1101,
    T_Z = 102, T_Z_KW = 1102,
    T_ALIAS = 900, T_ALIAS_KW = 2900,
    T_CONVERT_KW = 4000,
};

// Option IDs of the test name table.
enum {
    O_OFF = 3001, O_ON = 3002, O_AUTO = 3003,
    O_PORTRAIT = 2010, O_LANDSCAPE = 2011,
    O_A4 = 2109, O_LETTER = 2101, O_A3 = 2108,
    O_TRAY1 = 2201, O_TRAY2 = 2202, O_AUTOTRAY = 2207,
    O_RES600 = 2600, O_STD = 2701, O_ALT = 2702, O_THIRD = 2703,
    O_USER_NONE = 2801,
};

extern const MdlNameTables kTestNames;

// Installs the test name table for the life of the object.
struct TestNames {
    const MdlNameTables *old;
    TestNames() : old(MdlSetNameTables(&kTestNames)) {}
    ~TestNames() { MdlSetNameTables(old); }
};

// A fresh folder of the test output for one test's files.
std::wstring ModelTempDir(const wchar_t *name);
// Writes bytes to a file; returns the path.
std::wstring WriteTextFile(const std::wstring &path, const std::string &text);
std::string ReadFileBytes(const std::wstring &path);

// Compiles text into a stored (not relocated) image; empty when the compile fails.
std::string CompileToStored(const std::string &text);
// Compiles text and relocates it; the caller frees the model with MemFree.
CompiledModel *CompileText(const std::string &text);
