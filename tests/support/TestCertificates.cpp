// Test certificates through OpenSSL: an EC P-256 authority and the server certificates
// it signs, valid from now for a day.
#include "tests/support/TestCertificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>

namespace {

// The value is in OpenSSL's configuration syntax. For the self-signed authority, issuer and
// certificate are the same object.
bool addExtension(X509* certificate, X509* issuer, int nid, const char* value) {
  X509V3_CTX context;
  X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
  X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
  if (extension == nullptr) return false;
  const bool added = X509_add_ext(certificate, extension, -1) == 1;
  // X509_add_ext stores a copy, so this one is freed whether or not it was added.
  X509_EXTENSION_free(extension);
  return added;
}

X509* newCertificate(EVP_PKEY* key, const char* commonName, long serial) {
  X509* certificate = X509_new();
  // The field counts from zero: 2 means version 3, the version that allows extensions.
  X509_set_version(certificate, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(certificate), serial);
  // Starting an hour back tolerates a clock slightly behind; with the end a day ahead, the window
  // is 25 hours.
  X509_gmtime_adj(X509_getm_notBefore(certificate), -3600);
  X509_gmtime_adj(X509_getm_notAfter(certificate), 86400);
  X509_set_pubkey(certificate, key);
  X509_NAME_add_entry_by_txt(X509_get_subject_name(certificate), "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
  return certificate;
}

template <typename Write>
bool writePem(const std::string& path, Write write) {
  FILE* file = std::fopen(path.c_str(), "w");
  if (file == nullptr) return false;
  const bool written = write(file) == 1;
  // fclose comes first in the test so that the file is closed even after a failed write, and a
  // failed flush counts as failure.
  return std::fclose(file) == 0 && written;
}

}  // namespace

TestCertificateAuthority::TestCertificateAuthority() : _key(EVP_EC_gen("P-256")) {
  _certificate = newCertificate(_key, "Qorvane Test CA", 1);
  // Issuer and subject are the same name, which makes this the self-signed root.
  X509_set_issuer_name(_certificate, X509_get_subject_name(_certificate));
  addExtension(_certificate, _certificate, NID_basic_constraints, "critical,CA:TRUE");
  addExtension(_certificate, _certificate, NID_key_usage, "critical,keyCertSign,cRLSign");
  // Must be present before issue runs: the "keyid" of each server certificate is taken from this
  // identifier. The hash is of the public key, which newCertificate has already set.
  addExtension(_certificate, _certificate, NID_subject_key_identifier, "hash");
  // Signing comes last because the signature covers the names and extensions set above.
  X509_sign(_certificate, _key, EVP_sha256());
}

TestCertificateAuthority::~TestCertificateAuthority() {
  X509_free(_certificate);
  EVP_PKEY_free(_key);
}

bool TestCertificateAuthority::writeCertificate(const std::string& path) const {
  return writePem(path, [this](FILE* file) { return PEM_write_X509(file, _certificate); });
}

bool TestCertificateAuthority::issue(const std::string& subjectAltName, const std::string& certificatePath,
                                     const std::string& keyPath) const {
  // Shared by all authorities in the process and raised before use, so the first issued
  // certificate has serial 101, apart from the authority's own 1.
  static long serial = 100;
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* certificate = newCertificate(key, "Qorvane Test Server", ++serial);
  X509_set_issuer_name(certificate, X509_get_subject_name(_certificate));
  // The chain stops at the first failure, so nothing is written unless signing succeeded, and the
  // key file only follows a written certificate.
  const bool made = addExtension(certificate, _certificate, NID_basic_constraints, "CA:FALSE") &&
                    addExtension(certificate, _certificate, NID_subject_alt_name, subjectAltName.c_str()) &&
                    addExtension(certificate, _certificate, NID_ext_key_usage, "serverAuth") &&
                    addExtension(certificate, _certificate, NID_authority_key_identifier, "keyid") &&
                    X509_sign(certificate, _key, EVP_sha256()) > 0 &&
                    writePem(certificatePath, [certificate](FILE* file) { return PEM_write_X509(file, certificate); }) &&
                    writePem(keyPath, [key](FILE* file) {
                      // A null cipher writes the key unencrypted, so it loads without a
                      // passphrase.
                      return PEM_write_PrivateKey(file, key, nullptr, nullptr, 0, nullptr, nullptr);
                    });
  X509_free(certificate);
  // The certificate held its own reference to the key, so each is released separately, on failure
  // too.
  EVP_PKEY_free(key);
  return made;
}
