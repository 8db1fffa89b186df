// Steps of the main job and their report lines.
#pragma once
#include <windows.h>
#include <string>

void MainJobStep(const char *what, bool ok, const char *detail = "");
void MainJobInfo(const char *what, const char *detail);
void MainJobActAsStatusMonitor(HMODULE mdl);
// Prints a sample page through our DDI engine into build/mainjob-sample.job and views it.
void MainJobPrintSample(HANDLE printer);
// Installs the device stand-ins in the driver directory and queries the simulated printer.
void MainJobQueryDevice(HANDLE printer, const std::wstring &driverDir);
// The interface DLL as a word processor asks it: device capabilities, the default device mode
// and a document-properties round trip.
void MainJobAskInterfaceDll(HANDLE printer);
// The initialise printer event as the spooler sends it for a new queue, and its results.
void MainJobSetUpPrinter(HANDLE printer, const std::wstring &driverDir);
// A PJL command base through the command constraint API of novxexc, an update, its changes.
void MainJobCommandBase(HMODULE exc, const char *printerName);
