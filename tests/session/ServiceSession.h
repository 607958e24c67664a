#pragma once
// A running stand-in service with one signed-in operator, and the session values of the client
// pointed at it: command domain, application key, session id, company and operator.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "TestService.h"
#include "runtime/Dispatch.h"
#include "runtime/DispatchTestAccess.h"
#include "runtime/LocalMainLoop.h"
#include "session/RequestHooks.h"
#include "session/ServerAddressBook.h"
#include "session/SessionContext.h"
#include "session/SessionContextTestAccess.h"

class ServiceSession {
public:
    explicit ServiceSession(const std::string& company = "C100", const std::string& operatorId = "op1") {
        using namespace Quillmead::Vostrel;
        testservice::Account account;
        account.companyId = company;
        account.account = "alice";
        account.operatorId = operatorId;
        account.name = "Alice";
        service.SetCompany(company, "Company");
        service.AddAccount(account, "secret");
        EXPECT_TRUE(service.Start());
        sessionId = service.GetWorld().OpenSession(account, 1);
        auto info = service.SessionOf(operatorId);
        EXPECT_TRUE(info.has_value());
        if (info) appKey = info->appKey;

        SessionContext& ctx = SessionContext::GetInstance();
        Quillmead::Vostrel::SessionContextTestAccess::Reset();
        addresses = std::make_shared<ServerAddressBook>();
        addresses->SetCmdDomains({service.BaseUrl()});
        addresses->SetFixedFastServerUrl(service.BaseUrl());
        addresses->SetAppKey(appKey);
        ctx.SetServerAddresses(addresses);
        ctx.SetConfiguredServers({service.BaseUrl()});
        ctx.SetCompanyId(company);
        ctx.SetCurrentOperatorId(operatorId);
        ctx.SetSessionId(sessionId);
        ctx.InitServerTimestamp(1700000000000LL);
        ctx.SetHttpSettings({2000, 2000, 3000});
        InstallCommLogHandlers();
    }
    ~ServiceSession() {
        service.Stop();
        Quillmead::Vostrel::SessionContextTestAccess::Reset();
    }

    testservice::TestService service;
    std::shared_ptr<Quillmead::Vostrel::ServerAddressBook> addresses;
    std::string sessionId;
    std::string appKey;
};

// The test's thread as the main thread of dispatch_main.
class MainLoopScope {
public:
    MainLoopScope() {
        DispatchTestAccess::RestartQueues();
        dispatch_set_main_window(&loop);
    }
    ~MainLoopScope() {
        dispatch_set_main_window(nullptr);
        DispatchTestAccess::RestartQueues();
    }
    LocalMainLoop loop;
};
