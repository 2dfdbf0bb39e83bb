#include "database/Announcement.h"
#include "database/ChangeClock.h"
#include "database/FileTrace.h"
#include "database/Maintenance.h"
#include "database/Snapshot.h"
#include "database/WrittenRecord.h"
#include "database/sqlite/SqliteConnection.h"
#include "platform/adodb/ErrorNumbers.h"
#include "support/ErrorOf.h"
#include "support/TestDatabase.h"
#include "support/TestProgram.h"

#include <QFile>
#include <QRegularExpression>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <thread>

using support::ErrorOf;
using support::Outcome;
using support::TestDatabase;
using namespace Qt::StringLiterals;

/// The connection and its recordsets: states, transactions, several at once, faults of the engine.
class tst_connection : public QObject {
  Q_OBJECT

 private Q_SLOTS:
  void init() { m_database = std::make_unique<TestDatabase>(); }
  void ConnectionStrings_data();
  void ConnectionStrings();
  void StatesOfTheConnection();
  void EndsAfterEverythingElse();
  void RecordsetErrors();
  void RecordsetsCloseWithTheirConnection();
  void TwoRecordsetsOfOneShape();
  void ReadingGoesOnWhileWriting();
  void Transactions();
  void ASnapshotSeesOneMoment();
  void AFailureLeavesTheTransactionOpen();
  void AnnouncementsChangeNoOutcome();
  void AnnouncedCommits();
  void ClosingRollsBack();
  void AClosedOneGoesOnWithTheSameFile_data();
  void AClosedOneGoesOnWithTheSameFile();
  void NewKeys_data();
  void NewKeys();
  void TheClockMoves();
  void ALostTransactionIsNotCommitted();
  void ALockedDatabaseIsRefused();
  void AShortLockIsWaitedFor();
  void AStaleReadBlocksNoWrite();
  void AffectedRows();
  void RepeatedLabels();
  void Constraints();
  void HugeStatements_data();
  void HugeStatements();
  void ManyShapes();

 private:
  std::unique_ptr<TestDatabase> m_database;
};

namespace {

const QString insertBank = u"INSERT INTO Bancos(Nombre) VALUES('Uno')"_s;
const QString countBanks = u"SELECT COUNT(*) FROM Bancos"_s;

// A host's connection may be a static object; this one ends with the program, where the detectors look at it.
std::unique_ptr<adodb::Connection> lastOfAll;

}  // namespace

void tst_connection::ConnectionStrings_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("number");
  const auto row = [](const char* text, int number) { QTest::newRow(text) << QString::fromUtf8(text) << number; };
  row("Motor=sqlite;Archivo=/tmp/a.db", 0);
  row(" ARCHIVO = '/tmp/a;b=c''d.db' ; motor=SQLite;;", 0);
  row("Archivo=/tmp/a.db;Espera=100;Acceso=lectura", 0);
  row("", adodb::InvalidConnectionString);
  row("Motor=sqlite", adodb::InvalidConnectionString);
  row("Motor=otro;Archivo=a", adodb::InvalidConnectionString);
  row("Archivo=a;Archivo=b", adodb::InvalidConnectionString);
  row("Archivo=\"a", adodb::InvalidConnectionString);
  row("Archivo=\"a\"b", adodb::InvalidConnectionString);
  row("Archivo", adodb::InvalidConnectionString);
  row("Archivo=a;Clave=b", adodb::InvalidConnectionString);
  row("Archivo=a;Espera=mucho", adodb::InvalidConnectionString);
  row("Motor=postgres;Servidor=/tmp;Puerto=5433;Base=kel;Usuario=ana;Espera=100;Acceso=lectura", 0);
  row("Motor=postgres;Servicio=kel", 0);
  row("postgresql://ana@servidor:5433/kel", 0);
  row("Motor=postgres;Servidor=a", adodb::InvalidConnectionString);
  row("Motor=postgres;Base=a;Archivo=b", adodb::InvalidConnectionString);
  row("Archivo=b;Base=a", adodb::InvalidConnectionString);
  row("Motor=postgres;Base=a;Password=b", adodb::InvalidConnectionString);
  row("postgresql://ana:secreto@servidor/kel", adodb::InvalidConnectionString);
  row("postgresql://servidor/kel?password=secreto", adodb::InvalidConnectionString);
  row("postgresql://servidor", adodb::InvalidConnectionString);
}

void tst_connection::ConnectionStrings() {
  QFETCH(const QString, text);
  QTEST(ErrorOf([&] { database::CreateConnection(text); }), "number");
}

void tst_connection::StatesOfTheConnection() {
  auto connection = database::CreateConnection(m_database->ConnectionString());
  QCOMPARE(connection->State(), int(adodb::StateClosed));
  QCOMPARE(ErrorOf([&] { connection->Execute(countBanks); }), 3704);
  QCOMPARE(ErrorOf([&] { connection->BeginTrans(); }), 3704);
  QCOMPARE(ErrorOf([&] { connection->Close(); }), 3704);
  connection->Open(QString(), QString(), QString(), -1);
  QCOMPARE(connection->State(), int(adodb::StateOpen));
  QCOMPARE(ErrorOf([&] { connection->Open(); }), 3705);
  connection->Close();
  connection->Open();
  QCOMPARE(Outcome(*connection, countBanks), u"0"_s);
  static const QRegularExpression place(u"kel[._]\\w+$"_s);
  auto missing = database::CreateConnection(m_database->ConnectionString().replace(place, u"x"_s));
  QCOMPARE(ErrorOf([&] { missing->Open(); }), int(adodb::CannotOpen));
  QCOMPARE(missing->State(), int(adodb::StateClosed));
}

void tst_connection::RecordsetErrors() {
  const auto recordset = m_database->Connection().Execute(u"SELECT IDPais FROM Paises WHERE IDPais=35"_s);
  QCOMPARE(recordset->Field(u"idpais"), QVariant(35));
  QCOMPARE(ErrorOf([&] { recordset->Field(u"Nombre"); }), 3265);
  QCOMPARE(ErrorOf([&] { recordset->Field(1); }), 3265);
  QCOMPARE(ErrorOf([&] { recordset->Field(-1); }), 3265);
  recordset->MoveNext();
  QVERIFY(recordset->AtEnd());
  QCOMPARE(ErrorOf([&] { recordset->Field(u"IDPais"); }), 3021);
  QCOMPARE(ErrorOf([&] { recordset->MoveNext(); }), 3021);
  QCOMPARE(recordset->State(), int(adodb::StateOpen));
  recordset->Close();
  QCOMPARE(ErrorOf([&] { recordset->AtEnd(); }), 3704);
  QCOMPARE(ErrorOf([&] { recordset->Close(); }), 3704);
  const auto written = m_database->Connection().Execute(insertBank);
  QCOMPARE(written->State(), int(adodb::StateClosed));
  QCOMPARE(ErrorOf([&] { written->AtEnd(); }), 3704);
}

void tst_connection::RecordsetsCloseWithTheirConnection() {
  auto connection = m_database->Connect();
  const auto recordset = connection->Execute(u"SELECT Nombre FROM Paises"_s);
  connection->Close();
  QCOMPARE(recordset->State(), int(adodb::StateClosed));
  QCOMPARE(ErrorOf([&] { recordset->Field(0); }), 3704);
  connection->Open();
  const auto second = connection->Execute(u"SELECT Nombre FROM Paises"_s);
  connection.reset();
  QCOMPARE(second->State(), int(adodb::StateClosed));
}

void tst_connection::TwoRecordsetsOfOneShape() {
  const auto from = [this](int id, const QString& mark) {
    return adodb::Execute(m_database->Connection(),
                          u"SELECT Nombre & '{}' FROM Provincias WHERE IDProvincia>={} ORDER BY IDProvincia", mark, id);
  };
  const auto first = from(28, u" primera"_s);
  const auto second = from(42, u" segunda"_s);
  QCOMPARE(first->Field(0).toString(), u"Madrid primera"_s);
  QCOMPARE(second->Field(0).toString(), u"Soria segunda"_s);
  first->MoveNext();
  QCOMPARE(first->Field(0).toString(), u"Málaga primera"_s);
  QCOMPARE(second->Field(0).toString(), u"Soria segunda"_s);
}

void tst_connection::ReadingGoesOnWhileWriting() {
  adodb::Connection& connection = m_database->Connection();
  const auto recordset = connection.Execute(u"SELECT IDPais, Nombre FROM Paises ORDER BY Nombre"_s);
  int rows = 0;
  for (; !recordset->AtEnd(); recordset->MoveNext(), ++rows) {
    adodb::Execute(connection, u"UPDATE Paises SET Nombre='zz' WHERE IDPais={}", recordset->Field(u"IDPais").toInt());
    QVERIFY(!recordset->Field(u"Nombre").toString().startsWith(u"zz"_s));
  }
  QCOMPARE(rows, 249);
}

void tst_connection::Transactions() {
  adodb::Connection& connection = m_database->Connection();
  QCOMPARE(ErrorOf([&] { connection.CommitTrans(); }), int(adodb::NoTransaction));
  QCOMPARE(ErrorOf([&] { connection.RollbackTrans(); }), int(adodb::NoTransaction));
  connection.BeginTrans();
  QCOMPARE(ErrorOf([&] { connection.BeginTrans(); }), int(adodb::TransactionActive));
  connection.Execute(insertBank);
  const auto other = m_database->Connect();
  QCOMPARE(Outcome(*other, countBanks), u"0"_s);
  connection.CommitTrans();
  QCOMPARE(Outcome(*other, countBanks), u"1"_s);
  {
    adodb::Transaction transaction(connection);
    connection.Execute(insertBank);
  }
  QCOMPARE(Outcome(connection, countBanks), u"1"_s);
}

void tst_connection::ASnapshotSeesOneMoment() {
  adodb::Connection& connection = m_database->Connection();
  const auto other = m_database->Connect();
  database::BeginSnapshot(connection);
  QCOMPARE(Outcome(connection, countBanks), u"0"_s);
  // Who writes waits for nobody.
  other->Execute(insertBank);
  other->BeginTrans();
  other->Execute(insertBank);
  QCOMPARE(Outcome(connection, countBanks), u"0"_s);
  other->CommitTrans();
  QCOMPARE(Outcome(connection, u"SELECT Nombre FROM Bancos"_s), QString());
  connection.CommitTrans();
  QCOMPARE(Outcome(connection, countBanks), u"2"_s);
  other->BeginTrans();
  database::BeginSnapshot(connection);
  QCOMPARE(ErrorOf([&] { database::BeginSnapshot(connection); }), int(adodb::TransactionActive));
  QCOMPARE(Outcome(connection, countBanks), u"2"_s);
}

void tst_connection::AFailureLeavesTheTransactionOpen() {
  adodb::Connection& connection = m_database->Connection();
  connection.BeginTrans();
  connection.Execute(insertBank);
  QCOMPARE(ErrorOf([&] { connection.Execute(u"INSERT INTO Donativos(Importe) VALUES('x')"_s); }), 13);
  QCOMPARE(ErrorOf([&] { connection.Execute(u"INSERT INTO Bancos(IDBanco) VALUES(1)"_s); }),
           int(adodb::ConstraintViolation));
  connection.Execute(insertBank);
  connection.CommitTrans();
  QCOMPARE(Outcome(connection, countBanks), u"2"_s);
}

void tst_connection::AnnouncementsChangeNoOutcome() {
  adodb::Connection& connection = m_database->Connection();
  const QString count = u"SELECT COUNT(*) FROM Bancos"_s;
  const QString add = u"INSERT INTO Bancos(Numero,Nombre) VALUES('0100','a')"_s;
  const QString rename = u"UPDATE Bancos SET Nombre=Nombre & 'b'"_s;
  const QString names = u"SELECT Nombre FROM Bancos"_s;
  const QString wrong = u"UPDATE Paises SET IDPais='x' WHERE IDPais=1"_s;
  connection.BeginTrans();
  {
    const database::Announcement course(connection, {count, add, count, add, names});
    QCOMPARE(Outcome(connection, count), u"0"_s);
    connection.Execute(add);
    QCOMPARE(connection.RecordsAffected(), 1);
    QVERIFY(database::NewKeyOf(connection, u"Bancos"_s).has_value());
    QCOMPARE(Outcome(connection, count), u"1"_s);
    // A number that is there already: what follows it goes on.
    QCOMPARE(ErrorOf([&] { connection.Execute(add); }), int(adodb::ConstraintViolation));
    QCOMPARE(Outcome(connection, names), u"a"_s);
  }
  const QString highest = u"SELECT MAX(IDBanco) FROM Bancos"_s;
  const QString key = Outcome(connection, highest);
  {
    // What reads may be left out; a key is remembered where its row was announced.
    const database::Announcement course(connection, {count, names, rename, names, wrong, count});
    QCOMPARE(Outcome(connection, count), u"1"_s);
    connection.Execute(rename);
    QCOMPARE(Outcome(connection, names), u"ab"_s);
    QCOMPARE(ErrorOf([&] { connection.Execute(wrong); }), int(automation::TypeMismatch));
    connection.Execute(u"DELETE FROM Bancos"_s);
    QCOMPARE(Outcome(connection, count), u"0"_s);
  }
  {
    const database::Announcement forgotten(connection, {names, count});
    QCOMPARE(Outcome(connection, names), QString());
  }
  connection.Execute(add);
  QVERIFY(Outcome(connection, highest) > key);
  QCOMPARE(Outcome(connection, count), u"1"_s);
  connection.RollbackTrans();
  // Outside of a transaction nothing is written before it is asked for.
  const database::Announcement written(connection, {count, add});
  QCOMPARE(Outcome(connection, count), u"0"_s);
  QCOMPARE(m_database->Query(u"SELECT COUNT(*) FROM Bancos"), QStringList(u"0"_s));
}

void tst_connection::AnnouncedCommits() {
  adodb::Connection& connection = m_database->Connection();
  const QString add = u"INSERT INTO Bancos(Numero,Nombre) VALUES('0100','a')"_s;
  for (const bool isThere : {false, true}) {
    connection.BeginTrans();
    connection.Execute(u"UPDATE Paises SET Nombre='%1' WHERE IDPais=1"_s.arg(isThere));
    const database::Announcement last(connection, {add}, database::Announcement::End::Commit);
    if (isThere) {
      QCOMPARE(ErrorOf([&] { connection.Execute(add); }), int(adodb::ConstraintViolation));
      QCOMPARE(Outcome(connection, u"SELECT Nombre FROM Paises WHERE IDPais=1"_s), u"1"_s);
      connection.RollbackTrans();
    } else {
      connection.Execute(add);
      connection.CommitTrans();
    }
    QCOMPARE(m_database->Query(u"SELECT Nombre FROM Paises WHERE IDPais=1"), QStringList(u"0"_s));
    QCOMPARE(m_database->Query(u"SELECT COUNT(*) FROM Bancos"), QStringList(u"1"_s));
    QCOMPARE(ErrorOf([&] { connection.CommitTrans(); }), int(adodb::NoTransaction));
  }
}

void tst_connection::ClosingRollsBack() {
  adodb::Connection& connection = m_database->Connection();
  connection.BeginTrans();
  connection.Execute(insertBank);
  connection.Close();
  connection.Open();
  QCOMPARE(Outcome(connection, countBanks), u"0"_s);
  connection.BeginTrans();
  connection.RollbackTrans();
}

void tst_connection::ALostTransactionIsNotCommitted() {
  if (m_database->Server() != nullptr) {
    QSKIP("of a file's pages; a server's transactions are lost in tst_postgres");
  }
  auto& connection = dynamic_cast<database::SqliteConnection&>(m_database->Connection());
  const int pages = connection.Handle().Value("PRAGMA page_count").toInt();
  connection.Handle().Run("PRAGMA max_page_count=" + QByteArray::number(pages + 2));
  connection.BeginTrans();
  connection.Execute(insertBank);
  const QString big(100000, u'x');
  QCOMPARE(ErrorOf([&] { adodb::Execute(connection, u"INSERT INTO CartasModelo(Contenido) VALUES('{}')", big); }),
           int(adodb::DiskFull));
  if (connection.Handle().IsAutocommit()) {
    QCOMPARE(ErrorOf([&] { connection.Execute(insertBank); }), int(adodb::TransactionLost));
    QCOMPARE(ErrorOf([&] { connection.CommitTrans(); }), int(adodb::TransactionLost));
    QCOMPARE(Outcome(connection, countBanks), u"0"_s);
  } else {
    connection.CommitTrans();
    QCOMPARE(Outcome(connection, countBanks), u"1"_s);
  }
  QCOMPARE(Outcome(connection, u"SELECT COUNT(*) FROM CartasModelo"_s), u"0"_s);
  // The engine undoes a transaction by itself after some errors; what follows must not be written on its own.
  connection.BeginTrans();
  connection.Handle().Run("ROLLBACK");
  QCOMPARE(ErrorOf([&] { connection.Execute(insertBank); }), int(adodb::TransactionLost));
  QCOMPARE(ErrorOf([&] { connection.CommitTrans(); }), int(adodb::TransactionLost));
  QCOMPARE(ErrorOf([&] { connection.CommitTrans(); }), int(adodb::NoTransaction));
  connection.BeginTrans();
  connection.Handle().Run("ROLLBACK");
  connection.RollbackTrans();
  connection.Execute(insertBank);
}

void tst_connection::AClosedOneGoesOnWithTheSameFile_data() {
  QTest::addColumn<QString>("meanwhile");
  QTest::addColumn<QString>("seen");
  QTest::newRow("nothing") << QString() << u"1"_s;
  QTest::newRow("moved away") << u"moved"_s << u"error %1"_s.arg(int(adodb::CannotOpen));
  QTest::newRow("replaced") << u"replaced"_s << u"0"_s;
  QTest::newRow("restored") << u"restored"_s << u"0"_s;
  QTest::newRow("of a newer program") << u"newer"_s << u"error %1"_s.arg(int(adodb::NewerDatabase));
}

void tst_connection::AClosedOneGoesOnWithTheSameFile() {
  if (m_database->Server() != nullptr) {
    QSKIP("what becomes of a file; a server's session goes on in tst_postgres");
  }
  QFETCH(const QString, meanwhile);
  const QString file = m_database->Path();
  const QString copy = m_database->Path(u"copia.db"_s);
  database::CopyDatabase(m_database->ConnectionString(), copy);
  m_database->Execute(u"INSERT INTO Bancos(Nombre) VALUES('Uno')");
  adodb::Connection& connection = m_database->Connection();
  connection.Close();
  if (meanwhile == u"moved" || meanwhile == u"replaced") {
    for (const QString& part : {QString(), u"-wal"_s, u"-shm"_s}) {
      QVERIFY(QFile::rename(file + part, file + u".x"_s + part));
    }
    QVERIFY(meanwhile == u"moved" || QFile::rename(copy, file));
  } else if (meanwhile == u"restored") {
    database::RestoreDatabase(copy, m_database->ConnectionString());
  } else if (meanwhile == u"newer") {
    const database::SqliteHandle handle(database::ConnectionString(m_database->ConnectionString()),
                                        database::SqliteHandle::Missing::Refuse);
    handle.Run("PRAGMA user_version=" + QByteArray::number(database::SchemaVersion() + 1));
  }
  const int error = ErrorOf([&] { connection.Open(); });
  QTEST(error != 0 ? u"error %1"_s.arg(error) : Outcome(connection, countBanks), "seen");
}

void tst_connection::NewKeys_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<QString>("key");
  const QString ask = u"SELECT MAX(IDBanco) AS N FROM Bancos"_s;
  const QString insert = u"INSERT INTO Bancos(Numero) VALUES('1')"_s;
  const auto row = [](const char* name, const QStringList& steps, const char* key) {
    QTest::newRow(name) << steps << QString::fromLatin1(key);
  };
  // "other": another program adds a bank, which gets the next key.
  row("its own", {insert, u"other"_s, ask}, "1");
  row("once", {insert, u"other"_s, ask, ask}, "2");
  row("where it meets the condition",
      {insert, u"other"_s, u"SELECT MAX(IDBanco) FROM Bancos WHERE Eliminado=-1 OR Numero='1';"_s}, "1");
  row("where it does not", {insert, u"other"_s, ask + u" WHERE Numero='2'"_s}, "NULL");
  row("another table asked and written",
      {insert, u"other"_s, u"SELECT MAX(IDPais) FROM Paises"_s, u"UPDATE Paises SET Nombre='x' WHERE IDPais=1"_s, ask},
      "1");
  row("forgotten by an update", {insert, u"other"_s, u"UPDATE Bancos SET Nombre='x'"_s, ask}, "2");
  row("forgotten by a deletion", {insert, u"other"_s, u"DELETE FROM Bancos WHERE IDBanco=9"_s, ask}, "2");
  row("forgotten by a given key", {insert, u"INSERT INTO Bancos(IDBanco) VALUES(70)"_s, ask}, "70");
  row("forgotten by a roll-back", {u"BEGIN"_s, insert, u"ROLLBACK"_s, ask}, "NULL");
  row("kept by a commit", {u"BEGIN"_s, insert, u"COMMIT"_s, u"other"_s, ask}, "1");
  row("forgotten by closing", {insert, u"other"_s, u"CLOSE"_s, ask}, "2");
}

void tst_connection::NewKeys() {
  QFETCH(const QStringList, steps);
  adodb::Connection& connection = m_database->Connection();
  QString answer;
  for (const QString& step : steps) {
    if (step == u"other") {
      m_database->Execute(u"INSERT INTO Bancos(Numero) VALUES('2')");
    } else if (step == u"BEGIN") {
      connection.BeginTrans();
    } else if (step == u"COMMIT") {
      connection.CommitTrans();
    } else if (step == u"ROLLBACK") {
      connection.RollbackTrans();
    } else if (step == u"CLOSE") {
      connection.Close();
      connection.Open();
    } else {
      answer = Outcome(connection, step);
    }
  }
  QTEST(answer, "key");
}

void tst_connection::TheClockMoves() {
  database::ChangeClock clock(m_database->ConnectionString());
  // Other tests at work on the same server move it, too.
  const auto staysStill = [&] {
    const auto isStill = [&clock] { return !clock.HasMoved(); };
    return m_database->Server() == nullptr ? isStill() : QTest::qWaitFor(isStill);
  };
  QVERIFY(clock.HasMoved());
  QVERIFY(staysStill());
  const QString link = m_database->Path(u"link.db"_s);
  QFile::link(m_database->Path(), link);
  const bool isOnServer = m_database->Server() != nullptr;
  database::FileTrace trace(isOnServer ? m_database->ConnectionString() : database::ConnectionStringForFile(link));
  QVERIFY(trace.HasMoved());
  QCOMPARE(trace.HasMoved(), isOnServer);
  m_database->Connection().BeginTrans();
  m_database->Connection().Execute(insertBank);
  QVERIFY(staysStill());
  m_database->Connection().CommitTrans();
  QVERIFY(clock.HasMoved());
  QVERIFY(staysStill());
  QVERIFY(trace.HasMoved());
  QCOMPARE(trace.HasMoved(), isOnServer);
  if (isOnServer) {
    return;
  }
  const QString file = m_database->Path();
  QVERIFY(QFile::rename(file, file + u".x"_s));
  QCOMPARE(ErrorOf([&] { clock.HasMoved(); }), int(adodb::CannotOpen));
  QVERIFY(QFile::rename(file + u".x"_s, file));
  QVERIFY(clock.HasMoved());
}

void tst_connection::ALockedDatabaseIsRefused() {
  if (m_database->Server() != nullptr) {
    QSKIP("one writer locks a whole file; on a server only the row, in tst_postgres");
  }
  adodb::Connection& holder = m_database->Connection();
  holder.BeginTrans();
  holder.Execute(insertBank);
  const auto connection = database::CreateConnection(m_database->ConnectionString() + u";Espera=50"_s);
  connection->Open();
  QCOMPARE(ErrorOf([&] { connection->Execute(insertBank); }), int(adodb::DatabaseLocked));
  QCOMPARE(ErrorOf([&] { connection->BeginTrans(); }), int(adodb::DatabaseLocked));
  QCOMPARE(Outcome(*connection, countBanks), u"0"_s);
  holder.CommitTrans();
  connection->Execute(insertBank);
  QCOMPARE(Outcome(*connection, countBanks), u"2"_s);
}

void tst_connection::AShortLockIsWaitedFor() {
  QSemaphore locked;
  std::thread other([&] {
    const auto holder = m_database->Connect();
    holder->BeginTrans();
    holder->Execute(insertBank);
    locked.release();
    QThread::msleep(100);
    holder->CommitTrans();
  });
  locked.acquire();
  const int error = ErrorOf([&] { m_database->Connection().Execute(insertBank); });
  other.join();
  QCOMPARE(error, 0);
  QCOMPARE(Outcome(m_database->Connection(), countBanks), u"2"_s);
}

// The read began before another program wrote: it must neither stand in this one's way nor see what came later.
void tst_connection::AStaleReadBlocksNoWrite() {
  adodb::Connection& connection = m_database->Connection();
  for (const bool inTransaction : {false, true}) {
    const auto open = connection.Execute(u"SELECT Nombre FROM Paises ORDER BY IDPais"_s);
    m_database->Execute(u"UPDATE Paises SET Nombre='otro' WHERE IDPais=3");
    if (inTransaction) {
      connection.BeginTrans();
    }
    connection.Execute(insertBank);
    if (inTransaction) {
      connection.CommitTrans();
    }
    QCOMPARE(open->Field(0).toString(), u"Afganistán"_s);
    open->MoveNext();
    QCOMPARE(open->Field(0).toString(), u"Albania"_s);
  }
  QCOMPARE(Outcome(connection, countBanks), u"2"_s);
}

void tst_connection::AffectedRows() {
  adodb::Connection& connection = m_database->Connection();
  connection.Execute(u"UPDATE Provincias SET Eliminado=0 WHERE IDProvincia<=10"_s);
  QCOMPARE(connection.RecordsAffected(), 10);
  connection.Execute(u"DELETE FROM Bancos"_s);
  QCOMPARE(connection.RecordsAffected(), 0);
}

void tst_connection::RepeatedLabels() {
  const auto recordset = m_database->Connection().Execute(
      u"SELECT Paises.Nombre, Provincias.Nombre, IDProvincia FROM Paises INNER JOIN Provincias ON "
      "Provincias.CodPais=Paises.IDPais WHERE IDProvincia=42"_s);
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(recordset->Field(u"Nombre").toString(), u"España"_s);
  }
  QCOMPARE(recordset->Field(1).toString(), u"Soria"_s);
}

void tst_connection::Constraints() {
  adodb::Connection& connection = m_database->Connection();
  const auto lock = [&](const char16_t* column) {
    adodb::Execute(connection, u"INSERT INTO BloqueoRegistros(codUsuario,campoID,ValorID) VALUES(1,'{}',7)", column);
  };
  lock(u"IDPais");
  QCOMPARE(ErrorOf([&] { lock(u"idpais"); }), int(adodb::ConstraintViolation));
  lock(u"IDBanco");
}

void tst_connection::HugeStatements_data() {
  QTest::addColumn<QString>("statement");
  QTest::addColumn<QString>("rows");
  const auto repeated = [](const char* piece, int times) { return QString::fromUtf8(piece).repeated(times); };
  const QString start = u"SELECT COUNT(*) FROM Provincias WHERE "_s;
  QTest::newRow("a long OR") << start + repeated("IDProvincia=1 OR ", 5000) + u"IDProvincia=2"_s << u"2"_s;
  QTest::newRow("a long IN") << start + u"IDProvincia IN ("_s + repeated("1,", 20000) + u"2)"_s << u"2"_s;
  const QString refused = u"error %1"_s.arg(int(adodb::SyntaxError));
  QTest::newRow("deep parentheses") << start + repeated("(", 100000) + u'1' + repeated(")", 100000) << refused;
  QTest::newRow("many NOTs") << start + repeated("NOT ", 100000) + u'1' << refused;
  QTest::newRow("many signs") << start + repeated("- ", 100000) + u'1' << refused;
  QTest::newRow("a long sum") << start + repeated("1+", 100000) + u'1' << refused;
  QTest::newRow("many unions") << repeated("SELECT 1 UNION ", 100000) + u"SELECT 1"_s << refused;
  QTest::newRow("many parentheses around tables") << u"SELECT 1 FROM "_s + repeated("(", 100000) << refused;
  QTest::newRow("too many values") << start + u"IDProvincia IN ("_s + repeated("1,", 260000) + u"2)"_s
                                   << u"error %1"_s.arg(int(adodb::StatementTooBig));
}

void tst_connection::EndsAfterEverythingElse() {
  lastOfAll = database::CreateConnection(m_database->ConnectionString());
  lastOfAll->Open();
  lastOfAll->Close();
  QCOMPARE(lastOfAll->State(), int(adodb::StateClosed));
}

void tst_connection::HugeStatements() {
  QFETCH(const QString, statement);
  QTEST(Outcome(m_database->Connection(), statement), "rows");
}

void tst_connection::ManyShapes() {
  adodb::Connection& connection = m_database->Connection();
  const auto open = connection.Execute(u"SELECT Nombre FROM Paises ORDER BY IDPais"_s);
  for (int i = 0; i < 1000; ++i) {
    const QString shape = adodb::StatementText(u"SELECT IDPais AS n{} FROM Paises WHERE IDPais=35", i);
    QCOMPARE(Outcome(connection, shape), u"35"_s);
  }
  open->MoveNext();
  QCOMPARE(open->Field(u"nombre").toString(), u"Albania"_s);
}

KEL_TEST(tst_connection);
#include "tst_connection.moc"
