#pragma once

#include <QString>

// The teacher's code of a class, which the teacher's window asks for. The file keeps a random salt, the number of
// iterations and a PBKDF2-HMAC-SHA256 hash of the code, never the code: a pupil who reads the file learns nothing
// but can only try codes one by one, each try taking a noticeable fraction of a second.
//
//   [code]
//   sel=<16 random bytes, base64>
//   iterations=<at least 100000>
//   empreinte=<32 bytes, base64>
class CodeEnseignant {
public:
    static constexpr int iterationsMinimum = 100'000;

    explicit CodeEnseignant(QString fichier);

    // Whether a code is set (the file holds a complete one).
    bool existe() const;
    // Whether the code is the one set; false when none is set. The hashes are compared in constant time.
    bool verifier(const QString& code) const;
    // Sets the code, with a new salt; an empty code is refused. False when the file cannot be written.
    bool definir(const QString& code);
    // Removes the code (and the file); true when no code is left.
    bool effacer();

    // PBKDF2 with HMAC-SHA256 (RFC 8018), one block of 32 bytes.
    static QByteArray pbkdf2(const QByteArray& motDePasse, const QByteArray& sel, int iterations);

private:
    QString fichier_;
};
