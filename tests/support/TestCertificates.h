// A certificate authority made at test time, and server certificates it signs, written as
// PEM files for the HTTPS tests.
#pragma once

#include <string>

typedef struct evp_pkey_st EVP_PKEY;
typedef struct x509_st X509;

class TestCertificateAuthority {
 public:
  TestCertificateAuthority();
  ~TestCertificateAuthority();
  TestCertificateAuthority(const TestCertificateAuthority&) = delete;
  TestCertificateAuthority& operator=(const TestCertificateAuthority&) = delete;

  bool writeCertificate(const std::string& path) const;
  // A server certificate for subjectAltName (such as "IP:127.0.0.1" or "DNS:other.test")
  // signed by this authority, with its key.
  bool issue(const std::string& subjectAltName, const std::string& certificatePath, const std::string& keyPath) const;

 private:
  EVP_PKEY* _key;
  X509* _certificate;
};
