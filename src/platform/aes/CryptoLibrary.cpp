/*
 * Opens libcrypto at run time and fills a table of function pointers that the encryption code
 * calls through. Crypto() runs Load on its first call and hands out the same pointer afterwards; a
 * table with even one gap is withheld, so callers test the table once and not its single
 * functions.
 */
#include "platform/aes/CryptoLibrary.h"

#include <dlfcn.h>
#include <openssl/opensslv.h>

#include <cstdio>
#include <string>

#include "platform/LoadedSymbol.h"

namespace Quillmead::Crypto {

namespace {

using Platform::ResolveSymbol;

const CryptoLibrary* Load() {
    // The major version comes from the headers compiled against, 3 giving "libcrypto.so.3", so
    // that the library opened matches the declarations that type the pointers.
    const std::string name = "libcrypto.so." + std::to_string(OPENSSL_VERSION_MAJOR);
    // RTLD_LOCAL: its symbols stay out of the program's global scope. RTLD_LAZY: of its thousands
    // of functions only those called are bound (the loader's lock is held while it loads).
    void* library = dlopen(name.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        const char* why = dlerror();
        std::fprintf(stderr, "Vostrel: %s cannot be loaded (%s): nothing can be encrypted\n", name.c_str(),
                     why ? why : "?");
        return nullptr;
    }
    static CryptoLibrary api;
    std::string missing;
// One name serves as the symbol to look up and as the member to fill. The chain of && stops at the
// first failure, so missing names that function.
#define VOSTREL_RESOLVE(fn) ResolveSymbol(library, #fn, api.fn, missing)
    const bool complete =
        VOSTREL_RESOLVE(EVP_CIPHER_fetch) && VOSTREL_RESOLVE(EVP_CIPHER_CTX_new) &&
        VOSTREL_RESOLVE(EVP_CIPHER_CTX_free) && VOSTREL_RESOLVE(EVP_CIPHER_CTX_reset) &&
        VOSTREL_RESOLVE(EVP_CIPHER_CTX_ctrl) && VOSTREL_RESOLVE(EVP_CipherInit_ex) &&
        VOSTREL_RESOLVE(EVP_CipherUpdate) && VOSTREL_RESOLVE(EVP_CipherFinal_ex) &&
        VOSTREL_RESOLVE(EVP_EncryptInit_ex2) && VOSTREL_RESOLVE(EVP_EncryptUpdate) &&
        VOSTREL_RESOLVE(EVP_EncryptFinal_ex) && VOSTREL_RESOLVE(EVP_DecryptInit_ex2) &&
        VOSTREL_RESOLVE(EVP_DecryptUpdate) && VOSTREL_RESOLVE(EVP_DecryptFinal_ex) &&
        VOSTREL_RESOLVE(RAND_bytes) && VOSTREL_RESOLVE(SHA256) && VOSTREL_RESOLVE(EVP_sha256) &&
        VOSTREL_RESOLVE(EVP_Digest) && VOSTREL_RESOLVE(EVP_MD_CTX_new) && VOSTREL_RESOLVE(EVP_MD_CTX_free) &&
        VOSTREL_RESOLVE(EVP_DigestInit_ex) && VOSTREL_RESOLVE(EVP_DigestUpdate) &&
        VOSTREL_RESOLVE(EVP_DigestFinal_ex) && VOSTREL_RESOLVE(EVP_DigestSignInit) &&
        VOSTREL_RESOLVE(EVP_DigestSign) && VOSTREL_RESOLVE(EVP_DigestVerifyInit) &&
        VOSTREL_RESOLVE(EVP_DigestVerify) && VOSTREL_RESOLVE(EVP_PKEY_get_id) &&
        VOSTREL_RESOLVE(EVP_PKEY_free) && VOSTREL_RESOLVE(BIO_new_mem_buf) && VOSTREL_RESOLVE(BIO_free) &&
        VOSTREL_RESOLVE(PEM_read_bio_PrivateKey) && VOSTREL_RESOLVE(PEM_read_bio_PUBKEY) &&
        VOSTREL_RESOLVE(i2d_PUBKEY) && VOSTREL_RESOLVE(CRYPTO_free);
#undef VOSTREL_RESOLVE
    if (!complete) {
        std::fprintf(stderr, "Vostrel: %s lacks %s: nothing can be encrypted\n", name.c_str(),
                     missing.c_str());
        return nullptr;
    }
    // The library stays loaded for the rest of the run: its objects may outlive any owner here.
    return &api;
}

}  // namespace

const CryptoLibrary* Crypto() {
    // A null result is kept as well: loading is not tried again in the same run.
    static const CryptoLibrary* loaded = Load();
    return loaded;
}

}  // namespace Quillmead::Crypto
