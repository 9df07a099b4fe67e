// A client's folders with ann's account saved in them, and their sandbox. That runs in a process of its own, so that
// its memory, threads and descriptors are in no figure. Also the database that a new client starts with, which only
// says where the login server is.
#pragma once

#include "harness/child.h"

namespace bench {

class Installation {
public:
    Installation();

    const std::string& resources() const { return m_resources; }
    const std::string& data() const { return m_data; }
    const std::string& fresh_database() const { return m_fresh_database; }
    int login_port() const { return m_login_port; }
    // Where packages are downloaded, as the URL table gives it: the package id and a file name follow.
    std::string package_url(int package) const { return m_download_url + "/games/" + std::to_string(package) + "/"; }

    // A data folder as a new client has it, and the sandbox's sample player's account and password.
    void make_fresh_data(const std::string& folder) const;
    static const char* const account;
    static const char* const password;

private:
    Child m_sandbox;
    std::string m_resources, m_data, m_fresh_database;
    int m_login_port = 0;
    std::string m_download_url;
};

}  // namespace bench
