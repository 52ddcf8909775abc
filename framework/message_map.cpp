/*
 * Stores handler registrations in order and turns them into sorted range tables for lookup. Add
 * only appends to entries_; Seal then rebuilds spans_ so that a later entry overrides earlier ones
 * wherever their ranges overlap. Find searches spans_ alone, so an entry has no effect on it
 * before Seal has run.
 */
#include "framework/message_map.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace fw {

CMessageMap& CMessageMap::ForClass(const std::type_info& type) {
  static std::mutex lock;
  static std::unordered_map<std::type_index, std::unique_ptr<CMessageMap>> maps;
  const std::lock_guard<std::mutex> guard(lock);
  // The table holds pointers, so a returned reference stays valid when later classes make the
  // table grow.
  std::unique_ptr<CMessageMap>& map = maps[std::type_index(type)];
  if (!map) map.reset(new CMessageMap(type));
  return *map;
}

void CMessageMap::Add(const MapKey& key, const MapMember& member) { entries_.push_back({key, member}); }

void CMessageMap::Seal() {
  for (auto& spans : spans_) spans.clear();
  for (uint32_t i = 0; i < entries_.size(); ++i) {
    const MapKey& key = entries_[i].key;
    // The new entry takes its range from the spans before it.
    std::vector<Span>& spans = spans_[static_cast<int>(key.kind)];
    std::vector<Span> kept;
    for (const Span& s : spans) {
      if (s.second != key.second || s.last < key.first || s.first > key.last) {
        kept.push_back(s);
        continue;
      }
      // What sticks out on either side stays with the old entry: 10..20 cut by 13..15 leaves
      // 10..12 and 16..20. The comparisons also keep the -1 and +1 from wrapping.
      if (s.first < key.first) kept.push_back({s.second, s.first, key.first - 1, s.entry});
      if (s.last > key.last) kept.push_back({s.second, key.last + 1, s.last, s.entry});
    }
    kept.push_back({key.second, key.first, key.last, i});
    spans = std::move(kept);
  }
  for (auto& spans : spans_) {
    // Find's binary search depends on this order.
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
      return a.second != b.second ? a.second < b.second : a.first < b.first;
    });
  }
  state_ = State::Built;
}

void CMessageMap::Reset() {
  entries_.clear();
  for (auto& spans : spans_) spans.clear();
  state_ = State::Empty;
}

bool CMessageMap::Matches(size_t n, const MapKey& key, const MapMember& member) const {
  return n < entries_.size() && entries_[n].key == key && entries_[n].member == member;
}

const MapMember* CMessageMap::Find(MapKind kind, UINT key, UINT second) const {
  const std::vector<Span>& spans = spans_[static_cast<int>(kind)];
  // The last span that starts at or before the key.
  auto it = std::upper_bound(spans.begin(), spans.end(), std::make_pair(second, key),
                             [](const std::pair<UINT, UINT>& k, const Span& s) {
                               return k.first != s.second ? k.first < s.second : k.second < s.first;
                             });
  if (it == spans.begin()) return nullptr;
  --it;
  // The span found may end before the key: with 10..12 and 16..20, key 14 lands on 10..12 and is
  // rejected.
  if (it->second != second || key > it->last) return nullptr;
  return &entries_[it->entry].member;
}

}  // namespace fw
