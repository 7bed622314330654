// A file failure as the user reads it, in the session's language, and as
// the command line prints it, in English whatever the process's locale.
#include <gtest/gtest.h>
#include <locale.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "base/FileError.h"
#include "base/FileFailureText.h"

namespace etq {
namespace {

struct TextCase {
  FileError failure;
  int language;
  const char* shown;
};

void PrintTo(const TextCase& c, std::ostream* os) {
  *os << c.failure.what() << " (language " << c.language << ")";
}

class FileFailureText : public testing::TestWithParam<TextCase> {};

TEST_P(FileFailureText, NamesTheFileAndTheCauseInTheLanguage) {
  EXPECT_EQ(fileFailureText(GetParam().failure, GetParam().language), GetParam().shown);
}

const std::string kSheet = "/srv/relatorios/lista.xlsx";

INSTANTIATE_TEST_SUITE_P(
    Cases, FileFailureText,
    testing::Values(
        // The system's causes, in the C library's own Portuguese.
        TextCase{FileError(FileAction::Create, kSheet, EACCES), 1,
                 "Não foi possível criar o arquivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: Permissão negada."},
        TextCase{FileError(FileAction::Create, kSheet, ENOENT), 1,
                 "Não foi possível criar o arquivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: Arquivo ou diretório inexistente."},
        TextCase{FileError(FileAction::Write, kSheet, ENOSPC), 1,
                 "Não foi possível gravar o arquivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: Não há espaço disponível no dispositivo."},
        TextCase{FileError(FileAction::Sync, kSheet, EIO), 1,
                 "Não foi possível concluir a gravação do arquivo:\n"
                 "/srv/relatorios/lista.xlsx\n\nMotivo: Erro de entrada/saída."},
        TextCase{FileError(FileAction::Replace, kSheet, FileCause::WriteProtected), 1,
                 "Não foi possível substituir o arquivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: O arquivo está protegido contra gravação."},
        // Spanish and English sessions.
        TextCase{FileError(FileAction::Create, kSheet, EACCES), 2,
                 "No se pudo crear el archivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: Permiso denegado."},
        TextCase{FileError(FileAction::Read, kSheet, ENOENT), 2,
                 "No se pudo leer el archivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: No existe el fichero o el directorio."},
        TextCase{FileError(FileAction::Write, kSheet, ENOSPC), 3,
                 "Cannot write the file:\n/srv/relatorios/lista.xlsx\n\n"
                 "Reason: No space left on device."},
        // A language outside the three reads as Portuguese.
        TextCase{FileError(FileAction::Open, kSheet, EROFS), 7,
                 "Não foi possível abrir o arquivo:\n/srv/relatorios/lista.xlsx\n\n"
                 "Motivo: Sistema de arquivos somente para leitura."}));

// The process's own locale (a window's application sets the user's) does
// not reach what() and the command line.
class PortugueseProcess : public testing::Test {
 protected:
  void SetUp() override {
    if (!setlocale(LC_ALL, "pt_BR.UTF-8")) GTEST_SKIP() << "pt_BR.UTF-8 is not installed";
  }
  void TearDown() override { setlocale(LC_ALL, "C"); }
};

TEST_F(PortugueseProcess, WhatStaysEnglish) {
  ASSERT_STREQ(std::strerror(EACCES), "Permissão negada") << "the process speaks Portuguese";
  const FileError failure(FileAction::Write, "/x/y.txt", EACCES);
  EXPECT_STREQ(failure.what(), "Cannot write /x/y.txt: Permission denied");
  EXPECT_EQ(failure.action(), FileAction::Write);
  EXPECT_EQ(failure.path(), "/x/y.txt");
  EXPECT_EQ(failure.error(), EACCES);
  EXPECT_STREQ(FileError(FileAction::Replace, "/x/y.txt", FileCause::WriteProtected).what(),
               "Cannot replace /x/y.txt: the file is write-protected");
  // Told in other words, the failure keeps what it knows.
  const FileError retold(failure, "Cannot write /x/y.pdf: the folder is gone");
  EXPECT_STREQ(retold.what(), "Cannot write /x/y.pdf: the folder is gone");
  EXPECT_EQ(retold.path(), "/x/y.txt");
  EXPECT_EQ(retold.error(), EACCES);
}

}  // namespace
}  // namespace etq
