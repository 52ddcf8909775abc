#pragma once
// A second process for tests of what two processes do to one file. The test
// program starts itself again with "--child JOB ARGS".
#include <string>
#include <vector>

std::string SelfExecutablePath();

class ChildProcess {
 public:
  ChildProcess() = default;
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // Starts this test program with "--child" followed by the arguments.
  bool Start(const std::vector<std::string>& args);
#ifndef _WIN32
  // Starts any program (found on PATH) with its arguments.
  bool StartProgram(const std::vector<std::string>& argv);
#endif
  // Waits for the end; the exit status, or -1.
  int Wait();

 private:
#ifdef _WIN32
  void* process_ = nullptr;
#else
  int pid_ = -1;
#endif
};

// Polls for a file to appear (a child's sign that it is ready).
bool WaitForFile(const std::string& path, unsigned timeoutMs);

int RunChildJob(int argc, char** argv);
