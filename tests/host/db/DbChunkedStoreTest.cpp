// DbChunkedStoreTest.cpp: the store of stubs keeps every item where it was made and in the order made, across
// the boundaries of its chunks, and finds each item's owner and tag from the item's address.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "host/db/ZcDbChunkedStore.h"

namespace {
struct Owner {
  int name = 0;
};
using Store = ZcDbChunkedStore<long, unsigned char, Owner>;
}  // namespace

TEST(ChunkedStore, ItemsStayInPlaceAndInOrderWithTheirTags) {
  Owner owner;
  Store store(&owner);
  EXPECT_TRUE(store.empty());
  EXPECT_EQ(store.begin(), store.end());
  std::vector<long*> made;
  const int count = 3 * static_cast<int>(Store::kItemsPerChunk) + 5;
  for (int i = 0; i < count; ++i) {
    long& item = store.emplace_back();
    EXPECT_EQ(item, 0);  // value-initialised, the tag too
    EXPECT_EQ(Store::tagOf(&item), 0);
    item = i;
    Store::tagOf(&item) = static_cast<unsigned char>(i * 7);
    EXPECT_EQ(&store.back(), &item);
    made.push_back(&item);
  }
  int next = 0;
  for (long& item : store) {
    ASSERT_LT(next, count);
    EXPECT_EQ(&item, made[static_cast<size_t>(next)]) << "item " << next << " moved";
    EXPECT_EQ(Store::tagOf(&item), static_cast<unsigned char>(next * 7)) << "item " << next;
    EXPECT_EQ(Store::ownerOf(&item), &owner);
    EXPECT_EQ(item, next++);
  }
  EXPECT_EQ(next, count);
  const Store& constant = store;
  long long sum = 0;
  for (const long& item : constant) sum += item;
  EXPECT_EQ(sum, static_cast<long long>(count) * (count - 1) / 2);
}

// Two databases exchanging their contents exchange the stores and name themselves the owners again.
TEST(ChunkedStore, SwappedStoresTakeTheirNewOwners) {
  Owner first, second;
  Store a(&first), b(&second);
  long* inA = &a.emplace_back();
  for (size_t i = 0; i <= Store::kItemsPerChunk; ++i) b.emplace_back();
  long* inB = &b.back();
  std::swap(a, b);
  a.setOwner(&first);
  b.setOwner(&second);
  EXPECT_EQ(Store::ownerOf(inA), &second);
  EXPECT_EQ(Store::ownerOf(inB), &first);
  long* later = &a.emplace_back();  // a chunk made after the exchange has the new owner too
  for (size_t i = 0; i < Store::kItemsPerChunk; ++i) later = &a.emplace_back();
  EXPECT_EQ(Store::ownerOf(later), &first);
}
