// Steps of the main job and their report lines.
#pragma once
#include <windows.h>

void MainJobStep(const char *what, bool ok, const char *detail = "");
void MainJobInfo(const char *what, const char *detail);
void MainJobActAsStatusMonitor(HMODULE mdl);
// Prints a sample page through our DDI engine into build/mainjob-sample.job and views it.
void MainJobPrintSample(HANDLE printer);
