// DialogResources.h: the module's dialog templates (read from the source tree) and a string table, made the
// resources in force for a test, as the module's own resources are while its commands run.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "host/gui/AfxModuleState.h"
#include "host/win/WinResources.h"

class DialogResources {
 public:
  // texts: "NUMBER<TAB>TEXT" lines; dialogs: template numbers under resources/dialogs.
  DialogResources(std::string texts, std::initializer_list<const char*> dialogs) : texts_(std::move(texts)) {
    const char* source = std::getenv("KROJA_SOURCE_DIR");
    EXPECT_NE(source, nullptr) << "run through ctest, which names the source tree";
    for (const char* id : dialogs) {
      ids_.emplace_back(id);
      std::ifstream in(std::filesystem::path(source ? source : ".") / "resources" / "dialogs" / (ids_.back() + ".txt"));
      templates_.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The same texts whichever language the test process runs in.
    for (const char* language : {"en", "pl"})
      items_.push_back({"strings", language, reinterpret_cast<const unsigned char*>(texts_.data()), texts_.size()});
    for (size_t i = 0; i < templates_.size(); ++i) {
      items_.push_back({"dialogs", ids_[i].c_str(), reinterpret_cast<const unsigned char*>(templates_[i].data()),
                        templates_[i].size()});
    }
    table_ = {kZcwinResourceTableVersion, items_.size(), items_.data()};
    previous_ = AfxGetResourceHandle();
    zcwinRegisterResources(handle(), &table_);
    AfxSetResourceHandle(handle());
  }
  ~DialogResources() {
    AfxSetResourceHandle(previous_);
    zcwinUnregisterResources(handle());
  }
  DialogResources(const DialogResources&) = delete;
  DialogResources& operator=(const DialogResources&) = delete;

 private:
  HINSTANCE handle() { return reinterpret_cast<HINSTANCE>(&tag_); }
  int tag_ = 0;
  std::string texts_;
  std::vector<std::string> ids_, templates_;
  std::vector<ZcwinResource> items_;
  ZcwinResourceTable table_{};
  HINSTANCE previous_ = nullptr;
};
