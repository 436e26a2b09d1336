// The lines of output of a poem read whole, kept until the poem is written.
//
// A poem's verses are formatted on several threads, in any order, and each
// line must wait for the poem's metres (and rhymes) before it goes out. A
// string per line cost every thread an allocation per verse on the one heap
// they share, and a lock with it. Here each thread copies its lines into
// blocks of its own, taking a new block, under a lock, only when its block
// is full: the lines of 64 KB of output at a time.
//
// A line set again (a verse fitted after it was first read) is written over
// its old text when the new one fits there, and otherwise appended: the old
// text then stays unused until the whole is freed.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace metrova::scan {

class CSalidas {
 public:
  explicit CSalidas(size_t nLineas);
  CSalidas(const CSalidas&) = delete;
  CSalidas& operator=(const CSalidas&) = delete;

  size_t size() const { return m_lineas.size(); }
  // Line i's text; empty until it is set. Valid while this object lives.
  std::string_view operator[](size_t i) const { return {m_lineas[i].p, m_lineas[i].n}; }

  // Line i is now a copy of `texto`. Any thread may set lines, but one line
  // is set by one thread at a time, and read only once every thread is done.
  void Pon(size_t i, std::string_view texto);

  // Bytes of the blocks taken, for the tests of the bound.
  size_t BytesReservados() const { return m_nReservados; }

  static constexpr size_t kBloque = 64 << 10;

 private:
  struct CLinea {
    char* p = nullptr;
    size_t n = 0;
  };
  std::vector<CLinea> m_lineas;
  std::mutex m_mutex;  // guards m_bloques and m_nReservados
  std::vector<std::unique_ptr<char[]>> m_bloques;
  size_t m_nReservados = 0;
  // Which store a thread's current block belongs to: a new store never
  // takes a block of one before it, even at the same address.
  const uint64_t m_nId;
  static std::atomic<uint64_t> s_nIds;

  char* Reserva(size_t n);
};

}  // namespace metrova::scan
