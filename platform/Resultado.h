// CResultado: how an operation that can fail says so, everywhere in the
// program: success, or failure with the reason in Spanish (UTF-8), written
// to follow "No se puede ...: " in a message ("no existe el archivo").
// A failure without a reason is a cancellation: the user chose to stop and
// nothing needs saying.
#pragma once

#include <string>
#include <utility>

namespace metrova {

class [[nodiscard]] CResultado {
 public:
  CResultado() = default;  // success
  static CResultado Bien() { return CResultado(); }
  static CResultado Falla(std::string strRazon) { return CResultado(false, std::move(strRazon)); }
  static CResultado Cancelado() { return CResultado(false, std::string()); }

  bool IsOk() const { return m_bOk; }
  explicit operator bool() const { return m_bOk; }
  bool IsCancelado() const { return !m_bOk && m_strRazon.empty(); }
  // UTF-8; empty on success and on cancellation.
  const std::string& GetRazon() const { return m_strRazon; }

 private:
  CResultado(bool bOk, std::string strRazon) : m_bOk(bOk), m_strRazon(std::move(strRazon)) {}

  bool m_bOk = true;
  std::string m_strRazon;
};

}  // namespace metrova
