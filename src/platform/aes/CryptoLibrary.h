#pragma once
// libcrypto, loaded on first use instead of at program start: mapping and relocating it is a good
// part of what the dynamic linker would otherwise do before the first window. Only the
// declarations of its headers are used.

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <openssl/x509.h>

namespace Quillmead::Crypto {

// The functions of libcrypto the program calls, under their own names.
struct CryptoLibrary {
    EVP_CIPHER* (*EVP_CIPHER_fetch)(OSSL_LIB_CTX*, const char*, const char*) = nullptr;
    EVP_CIPHER_CTX* (*EVP_CIPHER_CTX_new)() = nullptr;
    void (*EVP_CIPHER_CTX_free)(EVP_CIPHER_CTX*) = nullptr;
    int (*EVP_CIPHER_CTX_reset)(EVP_CIPHER_CTX*) = nullptr;
    int (*EVP_CIPHER_CTX_ctrl)(EVP_CIPHER_CTX*, int, int, void*) = nullptr;
    int (*EVP_CipherInit_ex)(EVP_CIPHER_CTX*, const EVP_CIPHER*, ENGINE*, const unsigned char*,
                             const unsigned char*, int) = nullptr;
    int (*EVP_CipherUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int) = nullptr;
    int (*EVP_CipherFinal_ex)(EVP_CIPHER_CTX*, unsigned char*, int*) = nullptr;
    int (*EVP_EncryptInit_ex2)(EVP_CIPHER_CTX*, const EVP_CIPHER*, const unsigned char*, const unsigned char*,
                               const OSSL_PARAM*) = nullptr;
    int (*EVP_EncryptUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int) = nullptr;
    int (*EVP_EncryptFinal_ex)(EVP_CIPHER_CTX*, unsigned char*, int*) = nullptr;
    int (*EVP_DecryptInit_ex2)(EVP_CIPHER_CTX*, const EVP_CIPHER*, const unsigned char*, const unsigned char*,
                               const OSSL_PARAM*) = nullptr;
    int (*EVP_DecryptUpdate)(EVP_CIPHER_CTX*, unsigned char*, int*, const unsigned char*, int) = nullptr;
    int (*EVP_DecryptFinal_ex)(EVP_CIPHER_CTX*, unsigned char*, int*) = nullptr;
    int (*RAND_bytes)(unsigned char*, int) = nullptr;
    unsigned char* (*SHA256)(const unsigned char*, size_t, unsigned char*) = nullptr;
    const EVP_MD* (*EVP_sha256)() = nullptr;
    int (*EVP_Digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*) = nullptr;
    EVP_MD_CTX* (*EVP_MD_CTX_new)() = nullptr;
    void (*EVP_MD_CTX_free)(EVP_MD_CTX*) = nullptr;
    int (*EVP_DigestInit_ex)(EVP_MD_CTX*, const EVP_MD*, ENGINE*) = nullptr;
    int (*EVP_DigestUpdate)(EVP_MD_CTX*, const void*, size_t) = nullptr;
    int (*EVP_DigestFinal_ex)(EVP_MD_CTX*, unsigned char*, unsigned int*) = nullptr;
    int (*EVP_DigestSignInit)(EVP_MD_CTX*, EVP_PKEY_CTX**, const EVP_MD*, ENGINE*, EVP_PKEY*) = nullptr;
    int (*EVP_DigestSign)(EVP_MD_CTX*, unsigned char*, size_t*, const unsigned char*, size_t) = nullptr;
    int (*EVP_DigestVerifyInit)(EVP_MD_CTX*, EVP_PKEY_CTX**, const EVP_MD*, ENGINE*, EVP_PKEY*) = nullptr;
    int (*EVP_DigestVerify)(EVP_MD_CTX*, const unsigned char*, size_t, const unsigned char*,
                            size_t) = nullptr;
    int (*EVP_PKEY_get_id)(const EVP_PKEY*) = nullptr;
    void (*EVP_PKEY_free)(EVP_PKEY*) = nullptr;
    BIO* (*BIO_new_mem_buf)(const void*, int) = nullptr;
    int (*BIO_free)(BIO*) = nullptr;
    EVP_PKEY* (*PEM_read_bio_PrivateKey)(BIO*, EVP_PKEY**, pem_password_cb*, void*) = nullptr;
    EVP_PKEY* (*PEM_read_bio_PUBKEY)(BIO*, EVP_PKEY**, pem_password_cb*, void*) = nullptr;
    int (*i2d_PUBKEY)(const EVP_PKEY*, unsigned char**) = nullptr;
    void (*CRYPTO_free)(void*, const char*, int) = nullptr;
};

// libcrypto, loaded once (from any thread; a second caller waits for the first); null when it
// cannot be loaded or lacks a function, which is said once on standard error (the log itself
// stands on this library). Every function of a loaded library is present.
const CryptoLibrary* Crypto();

}  // namespace Quillmead::Crypto
