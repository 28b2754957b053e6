// EdFixture.h: a scripted command line for editor tests — answers queued, output collected.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "host/ed/ZcEdConsole.h"
#include "host/ed/ZcEdVars.h"

// Redirects the editor's input and output to two in-memory objects while a test runs. Each test
// starts with system variables reset and pending input cleared; answer() queues lines and
// transcript() returns the collected output.
class EdFixture : public ::testing::Test {
 protected:
  EdFixture() : inputScope_(&input_), outputScope_(&output_) {
    zcedResetSysVars();
    zcedClearPendingInput();
  }
  void answer(std::initializer_list<std::wstring> lines) {
    for (const auto& l : lines) input_.push(l);
  }
  const std::wstring& transcript() const { return output_.text(); }

  ZcEdQueueInput input_;
  ZcEdStringOutput output_;

 private:
  // Declared after the objects they point to, so the scopes end before those objects are
  // destroyed.
  ZcEdInputScope inputScope_;
  ZcEdOutputScope outputScope_;
};
