// The skin gallery made with its skin, shown and skinned, for tests that drive it; and its
// end with the manager.
#pragma once

#include "skin/engine/SkinManager.h"
#include "skin/engine/frames/FormSkin.h"
#include "tools/skin-gallery/GalleryForm.h"

#include "MessagePump.h"
#include "framework/Application.h"

#include <gtest/gtest.h>

struct TShownGallery {
    TSkinManager* Manager = nullptr;
    TGalleryForm* Form = nullptr;
    TFormSkin* Skinned = nullptr;

    // Makes and shows the gallery; Skinned is null when it was not skinned in time.
    void Show()
    {
        Application->Initialize();
        RegisterSkinManager();
        TGalleryForm::Skinned = true;
        Form = TCustomForm::Create<TGalleryForm>(nullptr);
        // Made with the form's skin.
        Manager = static_cast<TSkinManager*>(SkinManager());
        if (!Manager)
            return;
        Manager->SetEnabled(true);
        Form->Show();
        SetForegroundWindow(Form->Handle());
        const bool ready = PumpUntil([&] {
            TFormSkin* skinned = Manager->FindForm(Form->Handle());
            return skinned && skinned->State() == lsReady;
        });
        Pump();
        Skinned = ready ? Manager->FindForm(Form->Handle()) : nullptr;
    }
    void Free()
    {
        if (Form)
            Form->Free();
        Form = nullptr;
        Pump();
        DestroySkinManager();
        SetSkinManagerFactory(nullptr);
    }
};
