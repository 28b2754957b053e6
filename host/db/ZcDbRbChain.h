// ZcDbRbChain.h: an owned result-buffer chain with value semantics (deep copies), as objects keep their
// extended data and Xrecord data.
#pragma once

#include "host/rx/ZcResBuf.h"

class ZcDbRbChain {
 public:
  ZcDbRbChain() = default;
  // Takes ownership of `head`.
  explicit ZcDbRbChain(resbuf* head) : m_head(head) {}
  ZcDbRbChain(const ZcDbRbChain& o) : m_head(zcutDupRbChain(o.m_head)) {}
  ZcDbRbChain(ZcDbRbChain&& o) noexcept : m_head(o.m_head) { o.m_head = nullptr; }
  ZcDbRbChain& operator=(const ZcDbRbChain& o) {
    if (this != &o) reset(zcutDupRbChain(o.m_head));
    return *this;
  }
  ZcDbRbChain& operator=(ZcDbRbChain&& o) noexcept {
    if (this != &o) {
      reset(o.m_head);
      o.m_head = nullptr;
    }
    return *this;
  }
  ~ZcDbRbChain() { reset(nullptr); }

  const resbuf* head() const { return m_head; }
  resbuf* head() { return m_head; }
  bool isEmpty() const { return m_head == nullptr; }
  // A copy for a caller that will release it.
  resbuf* duplicate() const { return zcutDupRbChain(m_head); }
  void reset(resbuf* head) {
    if (m_head) zcutRelRb(m_head);
    m_head = head;
  }
  resbuf* release() {
    resbuf* h = m_head;
    m_head = nullptr;
    return h;
  }
  // Appends a chain (taking ownership).
  void append(resbuf* tail);

 private:
  resbuf* m_head = nullptr;
};

// Whether two chains hold the same codes and values.
bool zcdbRbChainsEqual(const resbuf* a, const resbuf* b);
