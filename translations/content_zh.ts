<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="zh_CN">
<context>
    <name>FileManager</name>
    <message>
        <location filename="../app/forms/filemanager.ui" line="+14"/>
        <location line="+72"/>
        <location filename="../app/content/FileManager.cpp" line="+110"/>
        <source>文件管理</source>
        <translation>文件管理</translation>
    </message>
    <message>
        <location filename="../app/content/FileManager.cpp" line="-3"/>
        <source>Dulmar文件管理系统</source>
        <translation>Dulmar文件管理系统</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>Varnel文件管理系统</source>
        <translation>Varnel文件管理系统</translation>
    </message>
    <message>
        <location line="+164"/>
        <location line="+183"/>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="-48"/>
        <source>以下文件未能移到回收站：</source>
        <translation>以下文件未能移到回收站：</translation>
    </message>
    <message>
        <location line="+41"/>
        <source>目标文件夹中已有同名文件，未覆盖：</source>
        <translation>目标文件夹中已有同名文件，未覆盖：</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>以下文件未能移动：</source>
        <translation>以下文件未能移动：</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>以下文件未能复制：</source>
        <translation>以下文件未能复制：</translation>
    </message>
</context>
<context>
    <name>ImageItemWidget</name>
    <message>
        <location filename="../app/content/ImageItemWidget.cpp" line="+23"/>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <location line="+37"/>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>移动到</source>
        <translation>移动到</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>复制到</source>
        <translation>复制到</translation>
    </message>
    <message>
        <location line="+149"/>
        <source>重命名失败：%1</source>
        <translation>重命名失败：%1</translation>
    </message>
    <message>
        <location line="+11"/>
        <source>文件名不能为空。</source>
        <translation>文件名不能为空。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名不能包含“/”或“\”。</source>
        <translation>文件名不能包含“/”或“\”。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>文件名不能以“.”开头。</source>
        <translation>文件名不能以“.”开头。</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>已有同名文件，未重命名。</source>
        <translation>已有同名文件，未重命名。</translation>
    </message>
</context>
<context>
    <name>ShowVideoWidget</name>
    <message>
        <location filename="../app/content/ShowVideoWidget.cpp" line="+57"/>
        <location line="+2"/>
        <source>00/00</source>
        <translation>00/00</translation>
    </message>
    <message>
        <location line="+45"/>
        <source>提示</source>
        <translation>提示</translation>
    </message>
    <message>
        <location line="+89"/>
        <location line="+15"/>
        <source>无法播放该文件：%1</source>
        <translation>无法播放该文件：%1</translation>
    </message>
</context>
</TS>
