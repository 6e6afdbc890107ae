#pragma once

#include <map>
#include <memory_resource>
#include <unordered_map>

// Maps for what a read or an export notes about each item of a scene. Their entries lie side by side and are
// freed all at once, and so leave no holes between the objects that are built meanwhile. The memory of an
// erased entry is not used again.

struct EntryPool {
    std::pmr::monotonic_buffer_resource m_Pool{std::pmr::new_delete_resource()};
};

// The pool is the first base, so that it outlives the entries.
template <class Map>
class Pooled : private EntryPool, public Map {
public:
    Pooled() : Map(&m_Pool) {}
};

template <class Key, class Value>
using PooledMap = Pooled<std::pmr::map<Key, Value>>;

template <class Key, class Value, class Hash = std::hash<Key>>
using PooledHashMap = Pooled<std::pmr::unordered_map<Key, Value, Hash>>;
