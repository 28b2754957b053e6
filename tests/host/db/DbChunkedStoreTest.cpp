// DbChunkedStoreTest.cpp: the store of stubs keeps every item where it was made and in the order made,
// across the boundaries of its chunks.
#include <gtest/gtest.h>

#include <vector>

#include "host/db/ZcDbChunkedStore.h"

TEST(ChunkedStore, ItemsStayInPlaceAndInOrder) {
  ZcDbChunkedStore<int> store;
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(store.begin(), store.end());
  std::vector<int*> made;
  const int count = 3 * static_cast<int>(ZcDbChunkedStore<int>::kLargestChunk) + 5;  // chunks grown to the largest
  for (int i = 0; i < count; ++i) {
    int& item = store.emplace_back();
    EXPECT_EQ(item, 0);  // value-initialised
    item = i;
    EXPECT_EQ(&store.back(), &item);
    made.push_back(&item);
  }
  int next = 0;
  for (int& item : store) {
    ASSERT_LT(next, count);
    EXPECT_EQ(&item, made[static_cast<size_t>(next)]) << "item " << next << " moved";
    EXPECT_EQ(item, next++);
  }
  EXPECT_EQ(next, count);
  const ZcDbChunkedStore<int>& constant = store;
  long long sum = 0;
  for (const int& item : constant) sum += item;
  EXPECT_EQ(sum, static_cast<long long>(count) * (count - 1) / 2);
}
