// The scanner's store of a poem's output lines: what each line reads back
// after threads set and reset lines in any order, and the memory it takes.
#include "cli/Salidas.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using metrova::scan::CSalidas;

// Line i's text in round r: lengths from nothing to past a block.
std::string Texto(size_t i, int r) {
  const size_t largo = i % 97 == 0 ? CSalidas::kBloque + i : (i * 7 + static_cast<size_t>(r) * 13) % 300;
  std::string t(largo, static_cast<char>('a' + (i + static_cast<size_t>(r)) % 26));
  if (!t.empty()) t.back() = '\n';
  return t;
}

TEST(Salidas, LinesSetOnSeveralThreadsReadBackAsLastSet) {
  constexpr size_t kLineas = 5000;
  constexpr int kHilos = 4;
  CSalidas s(kLineas);
  // Each thread sets every kHilos-th line, then sets half of them again:
  // some longer, some shorter than before.
  std::vector<std::thread> hilos;
  for (int h = 0; h < kHilos; ++h) {
    hilos.emplace_back([&s, h] {
      for (size_t i = static_cast<size_t>(h); i < kLineas; i += kHilos) s.Pon(i, Texto(i, 0));
      for (size_t i = static_cast<size_t>(h); i < kLineas; i += 2 * kHilos) s.Pon(i, Texto(i, 1));
    });
  }
  for (std::thread& t : hilos) t.join();
  ASSERT_EQ(s.size(), kLineas);
  size_t bytes = 0;
  for (size_t i = 0; i < kLineas; ++i) {
    const std::string esperado = Texto(i, i % (2 * kHilos) < kHilos ? 1 : 0);
    ASSERT_EQ(s[i], esperado) << "line " << i;
    bytes += esperado.size();
  }
  // What was set twice at most, and a block's tail per thread and block.
  EXPECT_LE(s.BytesReservados(), 2 * bytes + kHilos * CSalidas::kBloque);
}

TEST(Salidas, LinesNotSetAreEmpty) {
  CSalidas s(3);
  s.Pon(1, "uno\n");
  s.Pon(2, "dos\n");
  s.Pon(2, "");
  EXPECT_EQ(s[0], "");
  EXPECT_EQ(s[1], "uno\n");
  EXPECT_EQ(s[2], "");
}

// A thread goes on from one poem to the next: the second store takes blocks
// of its own, and the first one's lines stay as they were.
TEST(Salidas, AStoreNeverWritesIntoAnotherOnesBlock) {
  CSalidas primero(2);
  primero.Pon(0, "primero\n");
  std::vector<std::string> textos;
  {
    CSalidas segundo(100);
    for (size_t i = 0; i < 100; ++i) segundo.Pon(i, Texto(i + 1, 0));
    for (size_t i = 0; i < 100; ++i) EXPECT_EQ(segundo[i], Texto(i + 1, 0));
  }
  primero.Pon(1, "sigue\n");
  EXPECT_EQ(primero[0], "primero\n");
  EXPECT_EQ(primero[1], "sigue\n");
  // Lines fill the blocks: a hundred short lines take one.
  CSalidas tercero(100);
  for (size_t i = 0; i < 100; ++i) tercero.Pon(i, "verso de prueba\n");
  EXPECT_EQ(tercero.BytesReservados(), CSalidas::kBloque);
}

}  // namespace
