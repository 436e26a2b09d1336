// Whole files in and out: reasons in Spanish, the size limit, and a save
// that replaces the old file in one step.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Archivos.h"

namespace fs = std::filesystem;
using namespace metrova;

namespace {

// A whole file read, the reason of a failure kept in razon.
bool Lee(const std::string& ruta, std::size_t maxBytes, std::string& bytes, std::string& razon) {
  const CResultado r = LeeArchivo(ruta, maxBytes, bytes);
  razon = r.GetRazon();
  return r.IsOk();
}

// The safe save, its reason kept in razon: the cases below check it.
bool Guarda(const std::string& ruta, std::string_view bytes, std::string& razon) {
  const CResultado r = EscribeArchivoSeguro(ruta, bytes);
  razon = r.GetRazon();
  return r.IsOk();
}

class Archivos : public testing::Test {
 protected:
  void SetUp() override {
    m_dir = fs::path(testing::TempDir()) / ("metrova-archivos-" + std::to_string(::getpid()));
    fs::remove_all(m_dir);
    fs::create_directories(m_dir);
  }
  void TearDown() override { fs::remove_all(m_dir); }
  std::string Ruta(const std::string& nombre) const { return (m_dir / nombre).string(); }
  static std::string Contenido(const std::string& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
  }
  size_t NumeroArchivos() const {
    return static_cast<size_t>(std::distance(fs::directory_iterator(m_dir), fs::directory_iterator()));
  }
  fs::path m_dir;
};

TEST_F(Archivos, ReadsEveryByte) {
  const std::string bytes("uno\0dos\r\n\xF1", 10);
  std::ofstream(Ruta("a.txt"), std::ios::binary) << bytes;
  std::string leido, razon;
  ASSERT_TRUE(Lee(Ruta("a.txt"), 1000, leido, razon)) << razon;
  EXPECT_EQ(leido, bytes);
}

TEST_F(Archivos, ReadFailuresSayWhy) {
  std::string leido = "x", razon;
  EXPECT_FALSE(Lee(Ruta("no-esta.txt"), 1000, leido, razon));
  EXPECT_EQ(razon, "no existe");
  EXPECT_TRUE(leido.empty());
  EXPECT_FALSE(Lee(m_dir.string(), 1000, leido, razon));
  EXPECT_EQ(razon, "es una carpeta");
  std::ofstream(Ruta("grande.txt"), std::ios::binary) << std::string(3 * 1024 * 1024 + 1, 'a');
  EXPECT_FALSE(Lee(Ruta("grande.txt"), 3 * 1024 * 1024, leido, razon));
  EXPECT_EQ(razon, "es demasiado grande (m\xC3\xA1s de 3 MB)");
}

TEST_F(Archivos, SaveWritesAndReplaces) {
  const std::string ruta = Ruta("poema.txt");
  std::string razon;
  ASSERT_TRUE(Guarda(ruta, "primero\r\n", razon)) << razon;
  EXPECT_EQ(Contenido(ruta), "primero\r\n");
  ::chmod(ruta.c_str(), 0640);
  ASSERT_TRUE(Guarda(ruta, "segundo\r\n", razon)) << razon;
  EXPECT_EQ(Contenido(ruta), "segundo\r\n");
  struct stat st;
  ASSERT_EQ(::stat(ruta.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(NumeroArchivos(), 1u);  // no temporary file left behind
}

TEST_F(Archivos, FailedSaveLeavesNothingBehind) {
  std::string razon;
  EXPECT_FALSE(Guarda(Ruta("no/existe/poema.txt"), "x", razon));
  EXPECT_EQ(razon, "la carpeta no existe");
  // The new file cannot take the place of a folder: the folder and its
  // content stay, and the temporary file is removed.
  fs::create_directories(m_dir / "ocupado");
  std::ofstream(Ruta("ocupado/dentro.txt")) << "intacto";
  EXPECT_FALSE(Guarda(Ruta("ocupado"), "x", razon));
  EXPECT_EQ(razon, "es una carpeta");
  EXPECT_EQ(Contenido(Ruta("ocupado/dentro.txt")), "intacto");
  EXPECT_EQ(NumeroArchivos(), 1u);
}

}  // namespace
